/*
 * Runs the separate frame window that holds the close and pin buttons. Its place is tracked on
 * each move outside the show and hide animations, and it is written to the registry only when its
 * encoded value changes. Hit testing turns everything except the two buttons into caption, so the
 * frame drags from anywhere, and hover_ records which button the cursor is on, both for painting
 * and for clicks. Key messages are sent to the main window and their result is returned, while
 * wheel, command, close and destroy messages are posted to it. Timers, tray callbacks and the
 * forecast reload are handled here.
 */
#include "app/orvella.h"

#include "app/frame_placement.h"
#include "app/main_log.h"
#include "app/settings.h"
#include "common/error_stage.h"
#include "common/exception_names.h"
#include "common/registry.h"
#include "platform/core/memory_release.h"
#include "platform/gui/screen.h"
#include "ui/dialogs/dialog_host.h"

intptr_t COrvella::FrameProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    platform::Window* frame = frame_.get();
    switch (message) {
        case WM_MOVE:
            // Transient places of the show and hide animations are not the frame's place.
            if (!frameAnimating_) {
                // lParam carries the frame's new position, which is stored as its place.
                framePlace_ = {GetXLParam(lParam), GetYLParam(lParam)};
                StoreFramePlace();
            }
            return 0;
        case WM_MOVING: {
            auto* rect = reinterpret_cast<platform::Rect*>(lParam);
            // Rewrites the proposed rectangle in place, snapped to the work area of the screen
            // that the rectangle is on. Returning 1 reports that the rectangle was changed.
            if (rect) *rect = SnapToWorkArea(*rect, platform::WorkAreaFor(*rect));
            return 1;
        }
        case WM_NCHITTEST: {
            // The hit-test point arrives in screen coordinates, while the button rectangles are in
            // client coordinates.
            const platform::Point client =
                frame->ScreenToClient({GetXLParam(lParam), GetYLParam(lParam)});
            Hover hover = Hover::None;
            if (closeButton_.Contains(client.x, client.y))
                hover = Hover::Close;
            else if (pinButton_.Contains(client.x, client.y))
                hover = Hover::Pin;
            // The frame is repainted only when the hovered button changes, not on every mouse
            // move.
            if (hover != hover_) {
                hover_ = hover;
                frame->Invalidate();
            }
            // HTCLIENT over a button lets its click arrive as WM_LBUTTONUP. HTCAPTION elsewhere
            // makes the area drag the frame.
            return hover == Hover::None ? HTCAPTION : HTCLIENT;
        }
        case WM_MOUSELEAVE:
            if (hover_ != Hover::None) {
                hover_ = Hover::None;
                frame->Invalidate();
            }
            return 0;
        case WM_PAINT: {
            auto* painter = reinterpret_cast<platform::Painter*>(lParam);
            if (!painter) return 0;
            // A button width of zero means the skin has no such button, so nothing is drawn for
            // it.
            if (pinned_ && pinButton_.width > 0)
                painter->DrawImage(imgPinOn_, pinButton_.x, pinButton_.y);
            if (hover_ == Hover::Close && closeButton_.width > 0)
                painter->DrawImage(imgClose_, closeButton_.x, closeButton_.y);
            if (hover_ == Hover::Pin && pinButton_.width > 0)
                painter->DrawImage(pinned_ ? imgPinOnHover_ : imgPin_, pinButton_.x, pinButton_.y);
            return 0;
        }
        case WM_LBUTTONUP: {
            const int x = GetXLParam(lParam);
            const int y = GetYLParam(lParam);
            if (closeButton_.Contains(x, y)) {
                HideFrame();
            } else if (pinButton_.Contains(x, y)) {
                TogglePin();
            }
            return 0;
        }
        case WM_NCLBUTTONDBLCLK:
            HideFrame();
            return 0;
        case WM_ACTIVATEAPP:
            // A wParam of 0 means the application lost activation. The frame hides then, unless it
            // is pinned, animating, or the cursor is at the tray point.
            if (wParam == 0 && !pinned_ && !frameAnimating_ && !CursorAtTrayPoint()) HideFrame();
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
            // Keys are sent synchronously so the main window's result goes back to the caller.
            if (window_) return window_->Send(message, wParam, lParam);
            return 0;
        case WM_MOUSEWHEEL:
        case WM_COMMAND:
            if (window_) window_->Post(message, wParam, lParam);
            return 0;
        case WM_CLOSE:
            if (window_) window_->Post(WM_CLOSE, 0, 0);
            return 0;
        case WM_DESTROY:
            if (window_) window_->Post(WM_DESTROY, 0, 0);
            return 0;
        case WM_ENDSESSION:
            AppendErrorStage("WM_ENDSESSION");
            return 0;
        case WM_TIMER:
            if (wParam == kScheduleTimer) OnScheduleTick();
            if (wParam == kStartUpOverTimer) {
                // The start-up timer is killed on its first tick, so the page release runs once.
                frame->KillTimer(kStartUpOverTimer);
                // What only starting up used need not stay resident.
                platform::ReturnStartUpPages();
            }
            return 0;
        case WM_TRAY_CALLBACK:
            OnTrayCallback(lParam);
            return 0;
        case WM_SHOW_FRAME:
            ShowFrame();
            return 0;
        case WM_RELOAD_FORECAST:
            frame->KillTimer(kReloadTimer);
            // A reload's fades would run under an open dialog and hold back the messages that
            // dialog waits for: it runs once the last dialog has closed.
            if (OpenDialogCount() > 0) {
                // With a dialog open, the reload is only marked as pending.
                reloadPending_ = true;
                return 0;
            }
            ReloadForecast();
            return 0;
        default:
            // The check against 0 keeps an unset message id from matching message 0.
            if (message != 0 && message == internetStatusMessage_) {
                if (window_) window_->Post(message, wParam, lParam);
                return 0;
            }
            return platform::DefWindowProc(frame, message, wParam, lParam);
    }
}

// storedWindowPos_ changes only after a successful write, so a failed write is tried again on the
// next move.
void COrvella::StoreFramePlace() {
    const uint32_t value = EncodeWindowPos(framePlace_.x, framePlace_.y);
    if (value == storedWindowPos_) return;
    if (RegWriteDword(HKEY_CURRENT_USER, kProductKey, "WindowPos", value)) storedWindowPos_ = value;
}

// The new pin state is stored at once, and the frame is repainted because the pin image depends on
// it.
void COrvella::TogglePin() {
    pinned_ = !pinned_;
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, "PinWindow", pinned_ ? 1 : 0);
    if (frame_) frame_->Invalidate();
}
