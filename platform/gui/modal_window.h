#pragma once
// What a modal child window laid over its parent's content needs beyond the plain window: to
// lie above its siblings and to take the keyboard, so that Escape and the arrow keys reach it
// while the window below is disabled.
#include "platform/gui/window.h"

namespace platform {

// Raises a child window above its siblings and gives it the keyboard focus.
void RaiseAndFocus(Window& window);

}  // namespace platform
