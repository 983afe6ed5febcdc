#pragma once
// The scrolling full-window dialog: a header at the top, a bar with two soft keys at the bottom
// and a column of panels between them that the finger scrolls, with inertia and a spring-back
// at the ends. Derived dialogs build their panels, hand them to LayoutPanels and act on panel
// clicks (OnPanelClick) and soft keys.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "ui/controls/control.h"
#include "ui/dialogs/column_layout.h"
#include "ui/dialogs/ctrl_header.h"
#include "ui/dialogs/ctrl_menu_bar.h"
#include "ui/dialogs/dialog_core.h"
#include "ui/dialogs/inertia.h"
#include "ui/dialogs/scroll_indicator.h"

class CDlg : public DialogCore {
  public:
    // Builds the header and the soft-key bar, prepares the background and plays the opening
    // fade (none over the desktop).
    CDlg(const std::string& title, const std::string& subtitle, bool extendedHeader,
         const std::string& leftCaption, const std::string& rightCaption, bool overDesktop);
    ~CDlg() override;

    // Virtual operations, in slot order (the other handlers are DialogCore's).
    intptr_t OnLButtonDown(uintptr_t keys, intptr_t point) override;
    intptr_t OnLButtonUp(uintptr_t keys, intptr_t point) override;
    intptr_t OnMouseMove(uintptr_t keys, intptr_t point) override;
    virtual intptr_t OnCommand(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnHotKey(uintptr_t wParam, intptr_t lParam);
    intptr_t OnInitDialog(platform::Window* window) override;
    // Draws the background, the panels, the header, the soft-key bar and the scroll indicator
    // and shows them in the dialog window.
    virtual void Redraw();
    // Every 10 ms: the inertial scrolling and the spring-back of the panels.
    virtual void OnTimer();
    virtual void OnLeftSoftKey();
    virtual void OnRightSoftKey();
    // Places the panels in a column between header and bar (see column_layout.h).
    virtual void LayoutPanels(std::initializer_list<CControl*> panels);

    // A panel completed a click (index in the laid-out order); base: nothing.
    virtual void OnPanelClick(int index);

    CCtrlHeader& header() { return header_; }
    CCtrlMenuBar& menuBar() { return menuBar_; }
    const ScrollIndicator& indicator() const { return indicator_; }
    const Inertia& inertia() const { return inertia_; }
    const std::vector<CControl*>& panels() const { return panels_; }
    int mirrorLine() const { return mirrorLine_; }

  protected:
    intptr_t Route(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    // Moves every panel by dy.
    void MovePanels(int dy);
    void StartTimer();

    CCtrlHeader header_;
    CCtrlMenuBar menuBar_;
    ScrollIndicator indicator_;
    uint32_t pressTime_ = 0;
    Inertia inertia_;
    std::vector<CControl*> panels_;
    int mirrorLine_ = 0;
};
