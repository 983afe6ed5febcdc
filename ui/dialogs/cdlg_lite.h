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

    // Virtual operations, in slot order (the other handlers are DialogCore's).
    // The snapshot, its blurred copy and the opening fade (none over the desktop).
    virtual void PrepareBackground();
    virtual void FadeOut();
    // The back buffer to the dialog window.
    virtual void Present();
    intptr_t OnInitDialog(platform::Window* window) override;
    intptr_t OnLButtonDown(uintptr_t keys, intptr_t point) override;
    // Ends the dialog with result 0.
    intptr_t OnLButtonUp(uintptr_t keys, intptr_t point) override;
    intptr_t OnMouseMove(uintptr_t keys, intptr_t point) override;

  private:
    bool fadedIn_ = false;
};
