#pragma once
// The four navigation arrows of the main screen: left and right step through the days, up and
// down through the parts of the day. An arrow shows only where a step is possible.
#include <cstdint>
#include <functional>

#include "common/area.h"
#include "graphics/surface.h"
#include "ui/controls/panel_context.h"

// Hit-test results.
enum NavArrowHit { kNavNone = 0, kNavLeft = 1, kNavRight = 2, kNavUp = 3, kNavDown = 4 };

struct NavArrows {
    NavArrows(const PanelContext& context, int day, int partOfDay);

    void SetIndexes(int day, int partOfDay);
    bool Visible(int arrow) const;  // arrow 0 left, 1 right, 2 up, 3 down
    // Each visible arrow onto the back buffer at its place with the record's opacity.
    void Draw() const;
    // 0 none, 1 left, 2 right, 3 up, 4 down; the last visible match wins. Tells setCursor
    // whether the hand cursor is due.
    int HitTest(int x, int y) const;

    CSurface* images[4] = {nullptr, nullptr, nullptr, nullptr};  // left, right, up, down
    Area rects[4];
    uint8_t day = 0;        // 0..6
    uint8_t partOfDay = 0;  // 0..3
    uint8_t opacity = 255;
    // Set by the window: true for the hand cursor, false for the arrow.
    std::function<void(bool hand)> setCursor;
};
