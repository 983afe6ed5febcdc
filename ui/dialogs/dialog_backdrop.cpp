/*
 * Builds and shows the blurred background behind a full-window dialog. Open normally captures the
 * screen, keeps it as the snapshot and fades from it into its blurred copy. Over the desktop, Open
 * instead builds the blurred copy from the main window's image and plays no fade. Close captures
 * the screen as it is and fades from that back to the snapshot. Each fade holds message dispatch
 * and presents every frame to the host's view target.
 */
#include "ui/dialogs/dialog_backdrop.h"

#include "graphics/blur.h"
#include "graphics/draw.h"
#include "graphics/gfx_engine.h"
#include "platform/core/clock.h"
#include "platform/gui/window.h"
#include "skin/skin_selection.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/dialogs/dialog_math.h"

// Linear over kFadeMs and clamped: t 0 gives 0, t 100 gives 127.5, which rounds to 128, and any t
// of 200 or more gives 255.
int DialogBackdrop::FadeAlpha(uint32_t t) {
    if (t > static_cast<uint32_t>(kFadeMs)) t = kFadeMs;
    return RoundHalf(static_cast<double>(t) / kFadeMs * 255.0);
}

void DialogBackdrop::Open(bool overDesktop) {
    overDesktop_ = overDesktop;
    const DialogHost& host = GetDialogHost();
    if (overDesktop) {
        CSurface capture;
        const bool captured = host.captureMainWindow ? host.captureMainWindow(capture)
                                                     : Capture(capture, false, nullptr);
        const Area& display = GetSkinValues().DisplayRect;
        // The back buffer's size wins; the skin's display rectangle is used only while the back
        // buffer has no size.
        const int w = BackBuffer().Width() > 0 ? BackBuffer().Width() : display.width;
        const int h = BackBuffer().Height() > 0 ? BackBuffer().Height() : display.height;
        background_.Create(w, h, false);
        // The main window's image includes its frame: its display area is what the dialog
        // shows behind itself.
        if (captured && !capture.IsIncomplete() && !background_.IsIncomplete()) {
            // An image of the same size is copied as is; otherwise the display rectangle is taken
            // out of it into the w by h background.
            if (capture.Width() == w && capture.Height() == h)
                Draw(capture, 0, 0, &background_);
            else
                DrawPart(capture, 0, 0, w, h, display.x, display.y, display.width, display.height,
                         &background_);
        }
        // Blurred even when nothing was captured, so background_ is still a surface of the
        // display's size.
        Blur(&background_, kBlurRadius);
        return;
    }
    Capture(snapshot_, false, nullptr);
    snapshot_.CopyTo(background_);
    Blur(&background_, kBlurRadius);
    Fade(snapshot_, background_);
}

void DialogBackdrop::Close() {
    if (overDesktop_) return;
    // Overwrites the blurred background with the screen as it is now, so the fade starts from the
    // dialog's last picture and ends on the screen as it was before the dialog.
    Capture(background_, false, nullptr);
    Fade(background_, snapshot_);
}

void DialogBackdrop::DrawBackground() const {
    if (!background_.IsIncomplete()) Draw(background_, 0, 0);
}

void DialogBackdrop::Fade(const CSurface& under, const CSurface& over) {
    if (under.IsIncomplete() || over.IsIncomplete()) return;
    PresentTarget* view = GetDialogHost().viewTarget;
    // The frame loop and posted messages wait until the fade is over.
    platform::DispatchHold hold;
    const uint32_t start = TickCount();
    for (;;) {
        uint32_t t = TickCount() - start;
        if (t > static_cast<uint32_t>(kFadeMs)) t = kFadeMs;
        Draw(under, 0, 0, nullptr, 255);
        Draw(over, 0, 0, nullptr, FadeAlpha(t));
        if (view && view->IsWindow()) PresentTo(view);
        // The check comes after drawing, so the last frame is drawn at t = kFadeMs, which is alpha
        // 255, and the screen ends showing exactly over.
        if (t >= static_cast<uint32_t>(kFadeMs)) break;
        platform::AnimationSleep(10);
    }
}
