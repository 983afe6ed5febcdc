/*
 * Keeps the process's single pointer record in a function-local static, together with the calls
 * that move it through press, move and release. A press sets the state and the press point, a move
 * cancels a held press once it strays too far, and a release clears the state.
 */
#include "ui/controls/pointer_state.h"

#include <cmath>
#include <cstdlib>

ControlPointerState& ControlPointer() {
    static ControlPointerState state;
    return state;
}

int ScalePixels(double pixels) {
    return static_cast<int>(std::floor(pixels * ControlPointer().displayScale + 0.5));
}

void SetDisplayScale(float scale) {
    ControlPointerState& p = ControlPointer();
    // A zero or negative scale falls back to 1, so the threshold is never scaled to nothing. At
    // scale 1.5 it is floor(10 × 1.5 + 0.5) = 15.
    p.displayScale = scale > 0.0f ? scale : 1.0f;
    p.dragThreshold = ScalePixels(10);
}

void PointerDown(int x, int y) {
    ControlPointerState& p = ControlPointer();
    p.pointerState = 1;
    p.pressX = x;
    p.pressY = y;
}

bool PointerMoved(int x, int y) {
    ControlPointerState& p = ControlPointer();
    // A move with no finger down changes nothing.
    if (p.pointerState == 0) return false;
    const bool far =
        std::abs(x - p.pressX) > p.dragThreshold || std::abs(y - p.pressY) > p.dragThreshold;
    // Only a press that a control still holds is cancelled. After it is cleared, later far moves
    // return false, so only the first one reports true.
    if (!far || p.pressedControl == nullptr) return false;
    p.pressedControl = nullptr;
    return true;
}

void PointerUp() {
    ControlPointer().pointerState = 0;
}
