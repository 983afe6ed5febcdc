#pragma once
// What the scene needs from the window that shows it: the panels drawn over it, the screen, the
// clock and the pauses of its short animation loops. The defaults suit a window without panels.
#include <cstdint>

class CSceneHost {
  public:
    virtual ~CSceneHost() = default;
    // The panels over the scene, at the given alpha (0..255).
    virtual void DrawPanels(int /*alpha*/) {}
    // The no-data indicator of a period without forecast, at its cell's origin on screen.
    virtual void DrawNoData(int /*x*/, int /*y*/) {}
    // The displayed cell changed at the end of a slide (before the panels fade in).
    virtual void OnDisplayedCellChanged(int /*day*/, int /*period*/) {}
    // The back buffer to the window.
    virtual void Present();
    // Pauses between the frames of slides and fades.
    virtual void Sleep(int milliseconds);
    // Milliseconds of a monotonic clock.
    virtual uint32_t Milliseconds();
    // True while the user holds the mouse button down (the tick counter then stands still).
    virtual bool IsTrackingPress() { return false; }
    // 1 while the picture is dragged sideways, 2 while dragged up or down, else 0.
    virtual int DragMode() { return 0; }
    virtual void SetBusyCursor(bool /*busy*/) {}
};
