#pragma once
// The bar at the bottom of the extended information screen with its five buttons: settings,
// report, update, cities and exit.
#include "ui/controls/control.h"
#include "ui/controls/panel_context.h"

class CCtrlMainBar : public CControl {
  public:
    // Buttons 1..5 as OnRelease reports them.
    enum Button { kNone = 0, kSettings = 1, kReport = 2, kUpdate = 3, kCities = 4, kExit = 5 };

    class CCtrlSettings : public CButton {};
    class CCtrlReport : public CButton {};
    class CCtrlUpdate : public CButton {};
    class CCtrlLocations : public CButton {};
    class CCtrlExit : public CButton {};

    explicit CCtrlMainBar(const PanelContext& context);

    // True when a button was clicked; clicked() tells which.
    bool OnRelease(int x, int y) override;
    int clicked() const { return clicked_; }

  private:
    CCtrlSettings settings_;
    CCtrlReport report_;
    CCtrlUpdate update_;
    CCtrlLocations locations_;
    CCtrlExit exit_;
    int clicked_ = kNone;
};
