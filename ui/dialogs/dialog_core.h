#pragma once
// What the two dialog bases share: the dialog window over the view window with its modal loop
// and 10 ms timer, the background and its fades, the press and current points, and the
// lifecycle around the main window (pause while open, resume after the close, the breadcrumb
// cleared when the dialog is gone).
#include <cstdint>

#include "platform/gui/window.h"
#include "ui/dialogs/dialog_backdrop.h"
#include "ui/dialogs/dialog_window.h"

class DialogCore {
  public:
    explicit DialogCore(bool overDesktop);
    // Destroys the window, plays the closing fade (not after a reorientation, not over the
    // desktop), brings the main window up, resumes it and clears the breadcrumb.
    virtual ~DialogCore();
    DialogCore(const DialogCore&) = delete;
    DialogCore& operator=(const DialogCore&) = delete;

    // Creates the dialog window, delivers WM_INITDIALOG and runs the modal loop. Returns the
    // code given to EndDialog.
    int DoModal();
    void EndDialog(int code);
    bool closedByReorientation() const { return closedByReorientation_; }
    DialogWindow& dialogWindow() { return dialog_; }
    platform::Window* window() const { return window_; }

    // The message handlers Route calls; the bases supply the pointer and start-up handlers.
    virtual intptr_t OnInitDialog(platform::Window* window) = 0;
    virtual intptr_t OnLButtonDown(uintptr_t keys, intptr_t point) = 0;
    virtual intptr_t OnLButtonUp(uintptr_t keys, intptr_t point) = 0;
    virtual intptr_t OnMouseMove(uintptr_t keys, intptr_t point) = 0;
    virtual intptr_t OnMouseWheel(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnKeyDown(uint32_t key, intptr_t lParam);
    // Escape ends the dialog with result 0.
    virtual intptr_t OnKeyUp(uint32_t key, intptr_t lParam);
    virtual intptr_t OnActivate(uintptr_t wParam, intptr_t lParam);
    // A change of the screen's width reorients.
    virtual intptr_t OnSize(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnOtherMessage(platform::Window* window, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam);
    // A change of screen orientation closes the dialog without a closing fade.
    virtual void Reorient();
    // The modal loop has ended and the window is still there: whatever still reports to the
    // window (a transfer's worker) must stop now. Base: nothing.
    virtual void OnLoopEnded();

  protected:
    // Every message of the dialog window, WM_INITDIALOG included, to its handler.
    virtual intptr_t Route(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // The part of OnInitDialog both bases share: stores the window and tells the main window
    // that a dialog opens.
    void InitWindow(platform::Window* window);
    // Records the reorientation breadcrumb and ends the dialog without a closing fade.
    void ReorientClose();
    // True when the primary screen's width is no longer the one at construction.
    bool ScreenWidthChanged() const;
    // The back buffer to the dialog window.
    void PresentToDialog();

    platform::Window* view_ = nullptr;
    platform::Window* window_ = nullptr;
    int screenWidth_ = 0;  // the primary screen's width at construction
    int pressX_ = 0, pressY_ = 0;
    int curX_ = 0, curY_ = 0;
    bool overDesktop_ = false;
    bool closedByReorientation_ = false;
    DialogBackdrop backdrop_;
    DialogWindow dialog_;
    // Display area and scale the dialog is laid out for.
    int displayWidth_ = 0;
    int displayHeight_ = 0;
    float scale_ = 1.0f;

  private:
    bool opened_ = false;  // the main window was told; it must hear of the close
};

// WM_INITDIALOG of the dialog windows (lParam: the dialog object).
constexpr uint32_t WM_INITDIALOG = 0x0110;
constexpr uint32_t WM_HOTKEY = 0x0312;
