/*
 * Pure geometry for the frame window. FramePosition picks the frame's top-left corner from a
 * stored value, from the work area, or from the screen minus the task bar. SnapToWorkArea pulls a
 * moved rectangle onto nearby work-area edges. Neither function touches a window.
 */
#include "app/frame_placement.h"

#include <cstdlib>

#include "app/settings.h"

platform::Point FramePosition(uint32_t windowPos, const ScreenRecord& screen, int frameWidth,
                              int frameHeight) {
    // Any nonzero stored value wins over the computed corner.
    if (windowPos != 0) {
        const WindowPosition stored = DecodeWindowPos(windowPos);
        return {stored.x, stored.y};
    }
    // Bottom-right corner above the task bar: the work area's corner, which is the screen's
    // corner less the task bar when the bar lies at the bottom.
    const Area& work = screen.workArea;
    // Example: a work area at 0,0 of 1920 by 1040 and a 300 by 200 frame give 1620,840.
    if (work.width > 0 && work.height > 0)
        return {work.x + work.width - frameWidth, work.y + work.height - frameHeight};
    // With no usable work area, the task-bar height is taken off the bottom of the screen.
    return {screen.width - frameWidth, screen.height - frameHeight - screen.taskbarHeight};
}

platform::Rect SnapToWorkArea(const platform::Rect& proposed, const platform::Rect& workArea,
                              int distance) {
    platform::Rect r = proposed;
    const int width = r.width();
    const int height = r.height();
    // The left edge is tested before the right, so a rectangle near both snaps left. Example: with
    // distance 10, a left edge at 7 and work left at 0, left becomes 0.
    if (std::abs(r.left - workArea.left) < distance) {
        r.left = workArea.left;
    } else if (std::abs(r.right - workArea.right) < distance) {
        r.left = workArea.right - width;
    }
    if (std::abs(r.top - workArea.top) < distance) {
        r.top = workArea.top;
    } else if (std::abs(r.bottom - workArea.bottom) < distance) {
        r.top = workArea.bottom - height;
    }
    // Right and bottom are rebuilt from the saved size, so snapping only moves the rectangle.
    r.right = r.left + width;
    r.bottom = r.top + height;
    return r;
}
