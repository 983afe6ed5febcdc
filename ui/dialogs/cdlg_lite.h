#pragma once
// The bare full-window dialog: a layer over the blurred main screen that any tap or Escape
// closes unless the derived screen says otherwise.
#include <cstdint>

#include "ui/dialogs/dialog_core.h"

class CDlgLite : public DialogCore {
  public:
    // The derived screen calls PrepareBackground once it is built, before DoModal.
    explicit CDlgLite(bool overDesktop);
    ~CDlgLite() override;

    // Virtual operations, in slot order.
    // The snapshot, its blurred copy and the opening fade (none over the desktop).
    virtual void PrepareBackground();
    virtual void FadeOut();
    // The back buffer to the dialog window.
    virtual void Present();
    // A change of screen orientation closes the dialog without a closing fade.
    virtual void Reorient();
    virtual intptr_t OnInitDialog(platform::Window* window);
    virtual intptr_t OnLButtonDown(uintptr_t keys, intptr_t point);
    // Ends the dialog with result 0.
    virtual intptr_t OnLButtonUp(uintptr_t keys, intptr_t point);
    virtual intptr_t OnMouseMove(uintptr_t keys, intptr_t point);
    virtual intptr_t OnMouseWheel(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnKeyDown(uint32_t key, intptr_t lParam);
    // Escape ends the dialog.
    virtual intptr_t OnKeyUp(uint32_t key, intptr_t lParam);
    virtual intptr_t OnActivate(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnSize(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnOtherMessage(platform::Window* window, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam);

  protected:
    intptr_t Route(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

  private:
    bool fadedIn_ = false;
};
