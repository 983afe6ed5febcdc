#pragma once
// The pointer state that every control of the process shares: which control took the current
// press, which one the pointer is over, whether a finger is down, and the distances that tell a
// tap from a drag. The window that owns the controls keeps it up to date; user-interface thread
// only.
class CControl;

struct ControlPointerState {
    CControl* pressedControl = nullptr;  // took the current press (PressedControl)
    CControl* hoverControl = nullptr;    // last one that reported the pointer over it
    // 0 no finger down, 1 finger down on a dialog (a drag may follow), 2 a control took it.
    int pointerState = 0;
    int dragThreshold = 10;  // pixels, round(10 x display scale)
    float displayScale = 1.0f;
    int pressX = 0;  // where the finger went down
    int pressY = 0;
};

// The process's one pointer state.
ControlPointerState& ControlPointer();

// A fixed pixel distance of the controls at the display scale, rounded half up.
int ScalePixels(double pixels);
// Sets the display scale and the drag threshold that follows from it.
void SetDisplayScale(float scale);

// For the owner window: a finger went down at (x, y) (pointer state 1, press point recorded).
void PointerDown(int x, int y);
// A move to (x, y) while a finger is down: further than the drag threshold from the press point
// on either axis, the press is cancelled so that the release completes no click. True when it
// cancelled one.
bool PointerMoved(int x, int y);
// The finger went up (pointer state 0).
void PointerUp();
