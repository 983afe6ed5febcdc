#pragma once
// Where the frame window goes: its stored place or the bottom-right corner of the work area, and
// the snapping of a moved frame to the work-area edges.
#include <cstdint>

#include "app/screen_record.h"
#include "platform/gui/messages.h"

constexpr int kSnapDistance = 10;

// windowPos is the stored WindowPos (0 or missing: none). A stored place keeps its signed
// coordinates exactly, even when they lie partly off the screen.
platform::Point FramePosition(uint32_t windowPos, const ScreenRecord& screen, int frameWidth,
                              int frameHeight);

// Moves the rectangle onto each work-area edge that lies closer than the distance to the
// matching edge of the rectangle; the size never changes.
platform::Rect SnapToWorkArea(const platform::Rect& proposed, const platform::Rect& workArea,
                              int distance = kSnapDistance);
