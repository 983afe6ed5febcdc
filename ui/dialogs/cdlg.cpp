/*
 * Implements the scrolling dialog's input, drawing and timer. A press stops the inertia, records
 * the point and offers it to the soft-key bar and the panels. A move drags the panels by the
 * change in y. A release flings the inertia, fires a soft key or a panel click, and restarts the
 * timer. The timer steps the inertia only while no finger is down. The panel list and the scroll
 * bounds come from LayoutPanels.
 */
#include "ui/dialogs/cdlg.h"

#include "graphics/gfx_engine.h"
#include "platform/core/clock.h"
#include "platform/gui/messages.h"
#include "ui/controls/pointer_state.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/dialogs/dialog_math.h"

CDlg::CDlg(const std::string& title, const std::string& subtitle, bool extendedHeader,
           const std::string& leftCaption, const std::string& rightCaption, bool overDesktop)
    : DialogCore(overDesktop),
      header_(title, subtitle, extendedHeader, displayWidth_, GetDialogHost().scale),
      menuBar_(leftCaption, rightCaption, displayWidth_, displayHeight_, GetDialogHost().scale) {
    indicator_.cap = Scaled(1, scale_);
    backdrop_.Open(overDesktop_);
    inertia_.velocity = 0.0f;
    inertia_.friction = 0.97f;
    inertia_.travelFactor = Inertia::TravelFactor();
    inertia_.bounce = false;
    inertia_.contentTop = 0;
    inertia_.contentBottom = displayHeight_;
}

CDlg::~CDlg() = default;

intptr_t CDlg::OnLButtonDown(uintptr_t, intptr_t point) {
    dialog_.StopTimer();  // inertia stops under the finger
    const int x = GetXLParam(point);
    const int y = GetYLParam(point);
    PointerDown(x, y);
    // curX_ and curY_ track the last point seen, so each move scrolls by the change since the
    // previous one.
    pressX_ = curX_ = x;
    pressY_ = curY_ = y;
    // The bar sees every press. The panels are offered it in order until one takes it.
    menuBar_.OnPress(x, y);
    for (CControl* panel : panels_)
        if (panel->OnPress(x, y)) break;
    // Start of the press, used to time the fling on release.
    pressTime_ = TickCount();
    Redraw();
    return 0;
}

intptr_t CDlg::OnLButtonUp(uintptr_t, intptr_t point) {
    const int x = GetXLParam(point);
    const int y = GetYLParam(point);
    curX_ = x;
    curY_ = y;
    PointerUp();
    // The fling gets the whole vertical travel since the press and its duration in ticks.
    inertia_.Fling(pressY_, y, TickCount() - pressTime_);
    pressX_ = x;
    pressY_ = y;
    if (menuBar_.OnRelease(x, y)) {
        // 1 fires the left key and 2 the right; any other value fires neither.
        if (menuBar_.releasedSoftKey() == 1)
            OnLeftSoftKey();
        else if (menuBar_.releasedSoftKey() == 2)
            OnRightSoftKey();
    }
    if (!panels_.empty()) {
        inertia_.CheckRange(panels_.front()->rect().y, panels_.back()->rect().y);
        for (size_t i = 0; i < panels_.size(); ++i) {
            // Only the first panel that completes a click is reported, by its index in panels_.
            if (panels_[i]->OnRelease(x, y)) {
                OnPanelClick(static_cast<int>(i));
                break;
            }
        }
    }
    Redraw();
    StartTimer();
    return 0;
}

intptr_t CDlg::OnMouseMove(uintptr_t, intptr_t point) {
    // Moves with no finger down are ignored, so hovering never scrolls.
    if (ControlPointer().pointerState == 0) return 0;
    const int x = GetXLParam(point);
    const int y = GetYLParam(point);
    // Moving from y 200 to 220 shifts every panel down by 20.
    MovePanels(y - curY_);
    Redraw();
    curX_ = x;
    curY_ = y;
    // The drag check runs after the panels have moved; its result is not used here.
    PointerMoved(x, y);
    return 0;
}

intptr_t CDlg::OnCommand(uintptr_t, intptr_t) {
    return 0;
}

intptr_t CDlg::OnHotKey(uintptr_t, intptr_t) {
    return 1;
}

intptr_t CDlg::OnInitDialog(platform::Window* window) {
    InitWindow(window);
    // The timer runs from the start, so a slide-in set up by the layout plays at once.
    StartTimer();
    Redraw();
    return 1;
}

void CDlg::Redraw() {
    // Background first, then the panels, then the header and the bar. Scrolled panels therefore
    // pass beneath the header and the bar.
    backdrop_.DrawBackground();
    SetMirrorLine(mirrorLine_);
    for (CControl* panel : panels_) panel->Draw();
    header_.Draw();
    menuBar_.Draw();
    // The indicator follows the first panel's y and is still drawn when there are no panels.
    if (!panels_.empty()) indicator_.Update(panels_.front()->rect().y);
    indicator_.Draw(displayWidth_);
    PresentToDialog();
}

void CDlg::OnTimer() {
    // While a finger is down, the finger drives the panels. With no panels there is nothing to
    // step.
    if (ControlPointer().pointerState != 0 || panels_.empty()) return;
    bool stop = false;
    const int move = inertia_.Step(panels_.front()->rect().y, panels_.back()->rect().y, &stop);
    MovePanels(move);
    Redraw();
    if (stop) dialog_.StopTimer();
}

void CDlg::OnLeftSoftKey() {
    // Ends the dialog with result 0.
    EndDialog(0);
}

void CDlg::OnRightSoftKey() {}

void CDlg::OnPanelClick(int) {}

void CDlg::LayoutPanels(std::initializer_list<CControl*> panels) {
    panels_.clear();
    std::vector<int> heights;
    for (CControl* panel : panels) {
        if (!panel) break;  // the list ends at the first null, as callers write it
        panels_.push_back(panel);
        heights.push_back(panel->rect().height);
    }
    // The column fits between the header's bottom and the bar's top.
    const ColumnLayout layout = LayoutColumn(heights, header_.rect().y, header_.rect().height,
                                             menuBar_.rect().y, displayWidth_, scale_);
    for (size_t i = 0; i < panels_.size(); ++i) {
        Area r = panels_[i]->rect();
        // Only y changes; each panel keeps its x, width and height.
        r.y = layout.ys[i];
        panels_[i]->SetRect(r);
    }
    inertia_.contentTop = layout.contentTop;
    inertia_.contentBottom = layout.contentBottom;
    // Spring-back is enabled only once real bounds exist; the constructor leaves it off.
    inertia_.bounce = true;
    indicator_ = layout.indicator;
    mirrorLine_ = layout.mirrorLine;
}

intptr_t CDlg::Route(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Only the scrolling dialog hears commands and hot keys; the rest as every dialog.
    switch (message) {
        case WM_COMMAND:
            return OnCommand(wParam, lParam);
        case WM_HOTKEY:
            return OnHotKey(wParam, lParam);
        default:
            return DialogCore::Route(message, wParam, lParam);
    }
}

void CDlg::MovePanels(int dy) {
    // A zero step skips the SetRect calls.
    if (dy == 0) return;
    for (CControl* panel : panels_) {
        Area r = panel->rect();
        r.y += dy;
        panel->SetRect(r);
    }
}

void CDlg::StartTimer() {
    // The callback captures this and runs OnTimer on each tick.
    dialog_.StartTimer([this] { OnTimer(); });
}
