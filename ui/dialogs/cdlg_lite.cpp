/*
 * Implements the bare dialog. The background opens once, on the first PrepareBackground. Presses
 * do nothing, moves only record the pointer, and any release ends the dialog with 0.
 */
#include "ui/dialogs/cdlg_lite.h"

#include "platform/gui/messages.h"

CDlgLite::CDlgLite(bool overDesktop) : DialogCore(overDesktop) {}

CDlgLite::~CDlgLite() = default;

void CDlgLite::PrepareBackground() {
    // Repeated calls are ignored, so the background opens and fades in only once.
    if (fadedIn_) return;
    fadedIn_ = true;
    backdrop_.Open(overDesktop_);
}

void CDlgLite::FadeOut() {
    backdrop_.Close();
}

void CDlgLite::Present() {
    PresentToDialog();
}

intptr_t CDlgLite::OnInitDialog(platform::Window* window) {
    InitWindow(window);
    return 1;
}

intptr_t CDlgLite::OnLButtonDown(uintptr_t, intptr_t) {
    return 0;
}

intptr_t CDlgLite::OnLButtonUp(uintptr_t, intptr_t) {
    EndDialog(0);
    return 0;
}

intptr_t CDlgLite::OnMouseMove(uintptr_t, intptr_t point) {
    curX_ = GetXLParam(point);
    curY_ = GetYLParam(point);
    return 0;
}
