/*
 * Wraps the platform child window a dialog runs in, together with its modal loop and its timer. It
 * keeps the last picture the graphics engine presented to it, so WM_PAINT can redraw it. A
 * process-wide stack of running dialogs gives the innermost one to ActiveDialogWindow and lets
 * QuitAllDialogs end them all, and quit listeners let other modal loops be ended with them. Calls
 * go Create, then RunModal, then End from a handler, then Destroy.
 */
#include "ui/dialogs/dialog_window.h"

#include <algorithm>

#include "platform/gui/modal_window.h"
#include "ui/dialogs/dialog_host.h"

namespace {

std::vector<DialogWindow*>& RunningDialogs() {
    static std::vector<DialogWindow*> running;
    return running;
}

bool g_quitting = false;

std::vector<std::pair<const void*, std::function<void()>>>& QuitListeners() {
    static std::vector<std::pair<const void*, std::function<void()>>> listeners;
    return listeners;
}

}  // namespace

void QuitAllDialogs() {
    g_quitting = true;
    // Innermost first; each loop returns once control comes back to it.
    auto running = RunningDialogs();
    for (auto it = running.rbegin(); it != running.rend(); ++it) (*it)->End(0);
    auto listeners = QuitListeners();
    for (auto& [owner, end] : listeners)
        if (end) end();
}

void AddQuitListener(const void* owner, std::function<void()> end) {
    // One listener per owner: registering again replaces the earlier callback.
    RemoveQuitListener(owner);
    QuitListeners().emplace_back(owner, std::move(end));
}

void RemoveQuitListener(const void* owner) {
    auto& listeners = QuitListeners();
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                   [owner](const auto& l) { return l.first == owner; }),
                    listeners.end());
}

bool DialogsQuitting() {
    return g_quitting;
}

void EndDialogsQuitting() {
    g_quitting = false;
}

DialogWindow* ActiveDialogWindow() {
    auto& running = RunningDialogs();
    return running.empty() ? nullptr : running.back();
}

DialogWindow::DialogWindow() = default;

DialogWindow::~DialogWindow() {
    Destroy();
}

bool DialogWindow::Create(platform::MessageHandler handler) {
    const DialogHost& host = GetDialogHost();
    if (!host.owner || host.owner->IsDestroyed()) return false;
    window_ = std::make_unique<platform::Window>(platform::WindowKind::Child, host.owner,
                                                 "NimbrelleDialog");
    window_->SetHandler(std::move(handler));
    // Exactly over the view window, in the owner's client coordinates.
    platform::Rect place{0, 0, DialogScreenWidth(), DialogScreenHeight()};
    if (host.view && !host.view->IsDestroyed()) {
        // The view's client origin is taken to screen coordinates and back into the owner's client
        // coordinates, so the dialog covers the view wherever it sits in the frame.
        const platform::Point topLeft = host.owner->ScreenToClient(host.view->ClientToScreen({}));
        place = {topLeft.x, topLeft.y, topLeft.x + host.view->ClientWidth(),
                 topLeft.y + host.view->ClientHeight()};
    }
    window_->SetGeometry(place);
    return true;
}

int DialogWindow::RunModal() {
    // While quitting, the dialog is ended before its loop starts, so RunModal returns code 0 at
    // once without showing the window.
    if (g_quitting) End(0);
    // ended_ is never cleared in the code here, so a DialogWindow runs its loop at most once;
    // later calls return the stored code.
    if (!window_ || ended_) return code_;
    window_->Show();
    platform::RaiseAndFocus(*window_);
    RunningDialogs().push_back(this);
    const int code = loop_.Run();
    auto& running = RunningDialogs();
    running.erase(std::remove(running.begin(), running.end(), this), running.end());
    return code;
}

void DialogWindow::End(int code) {
    if (ended_) return;
    ended_ = true;
    // The code is stored even when no loop runs, so an End before RunModal makes RunModal return
    // this code.
    code_ = code;
    StopTimer();
    if (loop_.IsRunning()) loop_.End(code);
}

void DialogWindow::Destroy() {
    if (!window_) return;
    StopTimer();
    // The dialog object may be half destroyed: nothing more reaches it.
    window_->SetHandler(nullptr);
    window_->Hide();
    window_->Destroy();
    window_.reset();
}

void DialogWindow::StartTimer(std::function<void()> tick) {
    // No timer starts after End, so a tick cannot restart the animation of a dialog that is
    // closing.
    if (!window_ || ended_) return;
    window_->SetTimer(kTimerId, kTimerPeriodMs, [tick = std::move(tick)](uint32_t) { tick(); });
}

void DialogWindow::StopTimer() {
    if (window_) window_->KillTimer(kTimerId);
}

bool DialogWindow::TimerRunning() const {
    return window_ && window_->HasTimer(kTimerId);
}

const NotifyTarget* DialogWindow::notifyTarget() const {
    return window_ ? window_->notifyTarget() : nullptr;
}

bool DialogWindow::IsWindow() const {
    return window_ && !window_->IsDestroyed();
}

int DialogWindow::ClientWidth() const {
    return window_ ? window_->ClientWidth() : 0;
}

int DialogWindow::ClientHeight() const {
    return window_ ? window_->ClientHeight() : 0;
}

void DialogWindow::PresentPixels(const uint32_t* pixels, int width, int height, int stride,
                                 int srcX, int srcY, int w, int h, int dstX, int dstY) {
    (void)width;
    (void)height;
    const int cw = ClientWidth();
    const int ch = ClientHeight();
    if (cw <= 0 || ch <= 0) return;
    // The kept picture always has the client's size; a size change reallocates it and clears it to
    // black.
    if (pictureWidth_ != cw || pictureHeight_ != ch) {
        picture_.assign(static_cast<size_t>(cw) * ch, 0);
        pictureWidth_ = cw;
        pictureHeight_ = ch;
    }
    for (int y = 0; y < h; ++y) {
        const int ty = dstY + y;
        // Each pixel is clipped against the client area; for example, dstX -2 skips the first two
        // source columns.
        if (ty < 0 || ty >= ch) continue;
        for (int x = 0; x < w; ++x) {
            const int tx = dstX + x;
            if (tx < 0 || tx >= cw) continue;
            // The top byte is masked off, so 0xFF112233 is kept as 0x00112233.
            picture_[static_cast<size_t>(ty) * cw + tx] =
                pixels[static_cast<size_t>(srcY + y) * stride + srcX + x] & 0x00FFFFFFu;
        }
    }
    ++presents_;
    if (window_) {
        window_->InvalidateRect({dstX, dstY, dstX + w, dstY + h});
        // Updated at once, so each present is painted before the call returns.
        window_->UpdateNow();
    }
}

void DialogWindow::Paint(platform::Painter* painter) const {
    if (!painter || picture_.empty()) return;
    // The stride is in bytes, four per pixel.
    painter->DrawPixels(picture_.data(), pictureWidth_, pictureHeight_, pictureWidth_ * 4, 0, 0);
}
