#include "ui/dialogs/cdlg_lite.h"

#include "platform/gui/messages.h"

CDlgLite::CDlgLite(bool overDesktop) : DialogCore(overDesktop) {}

CDlgLite::~CDlgLite() = default;

void CDlgLite::PrepareBackground() {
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

void CDlgLite::Reorient() {
    ReorientClose();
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

intptr_t CDlgLite::OnMouseWheel(uintptr_t, intptr_t) {
    return 0;
}

intptr_t CDlgLite::OnKeyDown(uint32_t, intptr_t) {
    return 0;
}

intptr_t CDlgLite::OnKeyUp(uint32_t key, intptr_t) {
    if (key == VK_ESCAPE) EndDialog(0);
    return 1;
}

intptr_t CDlgLite::OnActivate(uintptr_t, intptr_t) {
    return 1;
}

intptr_t CDlgLite::OnSize(uintptr_t, intptr_t) {
    if (ScreenWidthChanged()) Reorient();
    return 1;
}

intptr_t CDlgLite::OnOtherMessage(platform::Window*, uint32_t, uintptr_t, intptr_t) {
    return 0;
}

intptr_t CDlgLite::Route(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case WM_INITDIALOG:
            if (lParam == 0) {
                EndDialog(0);
                return 0;
            }
            return OnInitDialog(dialog_.window());
        case WM_SIZE:
            return OnSize(wParam, lParam);
        case WM_ACTIVATE:
            return OnActivate(wParam, lParam);
        case WM_PAINT:
            dialog_.Paint(reinterpret_cast<platform::Painter*>(lParam));
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_KEYDOWN:
            return OnKeyDown(static_cast<uint32_t>(wParam), lParam);
        case WM_KEYUP:
            return OnKeyUp(static_cast<uint32_t>(wParam), lParam);
        case WM_MOUSEMOVE:
            return OnMouseMove(wParam, lParam);
        case WM_LBUTTONDOWN:
            return OnLButtonDown(wParam, lParam);
        case WM_LBUTTONUP:
            return OnLButtonUp(wParam, lParam);
        case WM_MOUSEWHEEL:
            return OnMouseWheel(wParam, lParam);
        default:
            return OnOtherMessage(dialog_.window(), message, wParam, lParam);
    }
}
