#pragma once
// The desktop screens: their size and the work area (the part that panels and task bars leave).
#include "platform/gui/messages.h"

namespace platform {

struct ScreenFacts {
    int width = 0;
    int height = 0;
    Rect workArea;  // screen coordinates
};

// The primary screen; a 240 x 320 stand-in when there is none.
ScreenFacts PrimaryScreen();
// The work area of the screen that holds most of the rectangle (the nearest one otherwise).
Rect WorkAreaFor(const Rect& rect);
// True when some screen shows at least minimum x minimum pixels of the rectangle, enough to
// see it and take hold of it.
bool ShowsOnAScreen(const Rect& rect, int minimum);

}  // namespace platform
