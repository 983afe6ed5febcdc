#pragma once
// The bar at the bottom of a scrolling dialog with its two soft keys: the left one (normally
// cancel or back) and the right one (the dialog's action). An empty caption leaves the key
// present but blank.
#include <string>

#include "ui/controls/control.h"

class CCtrlMenuBar : public CControl {
  public:
    class CCtrlBtnLeft;
    class CCtrlBtnRight;

    CCtrlMenuBar(const std::string& leftCaption, const std::string& rightCaption, int screenWidth,
                 int screenHeight, float scale);
    ~CCtrlMenuBar() override;

    // Asks the left button, then the right; the last that completes a click sets the released
    // soft key (1 left, 2 right; 0 neither).
    bool OnRelease(int x, int y) override;
    int releasedSoftKey() const { return releasedSoftKey_; }

    CButton* leftButton() const;
    CButton* rightButton() const;

  private:
    CCtrlBtnLeft* left_ = nullptr;
    CCtrlBtnRight* right_ = nullptr;
    int releasedSoftKey_ = 0;
};
