/*
 * Runs a full-window dialog's lifetime around its DialogWindow. The constructor reads the host and
 * makes sure the graphics engine has a back buffer. DoModal creates the window, sends
 * WM_INITDIALOG straight to the dialog, runs the modal loop, calls OnLoopEnded and then destroys
 * the window. Route hands each window message to a virtual handler that subclasses override. The
 * destructor plays the closing fade, brings the owner forward and reports the close to the host,
 * pairing the open that InitWindow reported.
 */
#include "ui/dialogs/dialog_core.h"

#include "common/error_stage.h"
#include "graphics/gfx_engine.h"
#include "platform/gui/messages.h"
#include "platform/gui/screen.h"
#include "ui/dialogs/dialog_host.h"

DialogCore::DialogCore(bool overDesktop) : overDesktop_(overDesktop) {
    const DialogHost& host = GetDialogHost();
    view_ = host.view;
    // Kept so that OnSize can tell a change of the screen's width from other size changes.
    screenWidth_ = platform::PrimaryScreen().width;
    scale_ = host.scale;
    // Dialogs draw through the engine's back buffer, which covers the view window.
    if (!Gfx().initialised || BackBuffer().IsIncomplete()) {
        if (host.viewTarget) GfxInit(host.viewTarget);
    }
    // Read after any GfxInit, because without a live view window these sizes come from the back
    // buffer.
    displayWidth_ = DialogScreenWidth();
    displayHeight_ = DialogScreenHeight();
}

DialogCore::~DialogCore() {
    // Destroyed first, because the window's handler is cleared there and no message can then reach
    // this object during the fade.
    dialog_.Destroy();
    if (!closedByReorientation_) backdrop_.Close();
    // Only a dialog that got through InitWindow told the host it opened, so only it reports the
    // close; this keeps the host's open count balanced.
    if (opened_) {
        const DialogHost& host = GetDialogHost();
        if (host.owner && !host.owner->IsDestroyed()) host.owner->BringToForeground();
        NotifyDialogClosed();
    }
    ClearErrorStage();
}

int DialogCore::DoModal() {
    if (!dialog_.Create([this](uint32_t m, uintptr_t w, intptr_t l) { return Route(m, w, l); }))
        return 0;
    // Called directly rather than sent through the window, with this object as lParam; Route ends
    // the dialog when lParam is 0.
    Route(WM_INITDIALOG, 0, reinterpret_cast<intptr_t>(this));
    const int code = dialog_.RunModal();
    // Called while the window still exists, so anything posting to it can be stopped before it
    // goes.
    OnLoopEnded();
    // Gone from the screen as the loop ends; the closing fade then plays in the view window.
    dialog_.Destroy();
    return code;
}

void DialogCore::OnLoopEnded() {}

void DialogCore::EndDialog(int code) {
    dialog_.End(code);
}

void DialogCore::InitWindow(platform::Window* window) {
    window_ = window;
    if (!opened_) {
        opened_ = true;
        NotifyDialogOpening();
    }
}

void DialogCore::ReorientClose() {
    SetErrorStage("ERROR_DLG_REORIENT_FAILED", "");
    EndDialog(0);
    // Set after EndDialog; the destructor reads it to skip the closing fade.
    closedByReorientation_ = true;
}

bool DialogCore::ScreenWidthChanged() const {
    return platform::PrimaryScreen().width != screenWidth_;
}

void DialogCore::PresentToDialog() {
    if (dialog_.IsWindow()) PresentTo(&dialog_);
}

intptr_t DialogCore::OnMouseWheel(uintptr_t, intptr_t) {
    return 0;
}

intptr_t DialogCore::OnKeyDown(uint32_t, intptr_t) {
    return 0;
}

intptr_t DialogCore::OnKeyUp(uint32_t key, intptr_t) {
    if (key == VK_ESCAPE) EndDialog(0);
    return 1;
}

intptr_t DialogCore::OnActivate(uintptr_t, intptr_t) {
    return 1;
}

intptr_t DialogCore::OnSize(uintptr_t, intptr_t) {
    if (ScreenWidthChanged()) Reorient();
    return 1;
}

intptr_t DialogCore::OnOtherMessage(platform::Window*, uint32_t, uintptr_t, intptr_t) {
    return 0;
}

void DialogCore::Reorient() {
    ReorientClose();
}

intptr_t DialogCore::Route(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case WM_INITDIALOG:
            if (lParam == 0) {
                EndDialog(0);
                return 0;
            }
            return OnInitDialog(dialog_.window());
        case WM_LBUTTONDOWN:
            return OnLButtonDown(wParam, lParam);
        case WM_LBUTTONUP:
            return OnLButtonUp(wParam, lParam);
        case WM_MOUSEMOVE:
            return OnMouseMove(wParam, lParam);
        case WM_MOUSEWHEEL:
            return OnMouseWheel(wParam, lParam);
        case WM_KEYDOWN:
            return OnKeyDown(static_cast<uint32_t>(wParam), lParam);
        case WM_KEYUP:
            return OnKeyUp(static_cast<uint32_t>(wParam), lParam);
        case WM_ACTIVATE:
            return OnActivate(wParam, lParam);
        case WM_SIZE:
            return OnSize(wParam, lParam);
        case WM_PAINT:
            dialog_.Paint(reinterpret_cast<platform::Painter*>(lParam));
            return 0;
        case WM_ERASEBKGND:
            // Reports the background as erased, so nothing clears the window between paints of the
            // kept picture.
            return 1;
        default:
            return OnOtherMessage(dialog_.window(), message, wParam, lParam);
    }
}
