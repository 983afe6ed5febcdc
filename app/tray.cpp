/*
 * Drives the tray icon: its tip text, its mouse callbacks and its popup menu. Each mouse move over
 * the icon saves the cursor in trayPoint_, which CursorAtTrayPoint compares against later.
 */
#include "app/orvella.h"

std::string COrvella::TrayTip() const {
    // Without panels the tip falls back to the program title.
    return panels_ ? panels_->trayTip() : std::string(kTitle);
}

void COrvella::UpdateTrayTip() {
    // Before the icon is added no tip is set; the text is built afresh from TrayTip on each call.
    if (trayAdded_) tray_.SetTip(TrayTip());
}

void COrvella::OnTrayCallback(intptr_t mouseMessage) {
    switch (static_cast<uint32_t>(mouseMessage)) {
        case WM_MOUSEMOVE:
            trayPoint_ = platform::CursorPos();
            break;
        case WM_LBUTTONUP:
            if (IsFrameShown())
                HideFrame();
            else
                ShowFrame();
            break;
        case WM_RBUTTONUP: {
            const platform::Point at = platform::CursorPos();
            ShowPopupMenu(at.x, at.y);
            break;
        }
        default:
            break;
    }
}

bool COrvella::CursorAtTrayPoint() const {
    const platform::Point cursor = platform::CursorPos();
    // The cursor counts as on the icon when it is exactly at the last mouse-move point or inside
    // the icon's geometry.
    return cursor == trayPoint_ || tray_.Geometry().Contains(cursor.x, cursor.y);
}

void COrvella::ShowPopupMenu(int screenX, int screenY) {
    // The menu is tracked with the frame as its owner, so without a frame no menu is shown.
    if (!frame_) return;
    platform::PopupMenu menu;
    FillPopupMenu(menu);
    frame_->BringToForeground();
    menu.Track(frame_.get(), screenX, screenY);
}
