#pragma once
// The background of a full-window dialog: the main screen as it was when the dialog opened
// (the snapshot) and its blurred copy, into which the screen fades within 200 ms when the dialog
// opens and out of which it fades back when the dialog closes. Over the desktop (the main
// window may be hidden) the background is made from the main window's own image and no fades
// are played.
#include "graphics/surface.h"

class DialogBackdrop {
  public:
    static constexpr int kFadeMs = 200;
    static constexpr int kBlurRadius = 3;

    // Prepares the snapshot and the blurred background, then plays the opening fade.
    void Open(bool overDesktop);
    // The closing fade (not over the desktop).
    void Close();
    // Draws the blurred background onto the back buffer.
    void DrawBackground() const;

    CSurface& snapshot() { return snapshot_; }
    CSurface& background() { return background_; }
    bool overDesktop() const { return overDesktop_; }

    // The opacity of the fading layer t milliseconds into a fade.
    static int FadeAlpha(uint32_t t);

  private:
    // One fade: under at 255, over at the rising alpha, shown in the view window every 10 ms.
    void Fade(const CSurface& under, const CSurface& over);

    CSurface snapshot_;
    CSurface background_;
    bool overDesktop_ = false;
};
