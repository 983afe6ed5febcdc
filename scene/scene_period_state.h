#pragma once
// The scene's animation state of one period cell, kept with the forecast's period record.
#include <cstdint>
#include <memory>

#include "graphics/surface.h"
#include "scene/period_layout.h"

struct ScenePeriodState {
    // The cached "sun" (kinds 1 and 2) or "moon" (kinds 0 and 3); owned by the image cache.
    CSurface* celestial = nullptr;
    // The moon in its phase; owned here, absent until made.
    std::unique_ptr<CSurface> shadedMoon;
    PeriodPositions positions;
    // Both clouds show the same cached image, at two places.
    CSurface* cloudA = nullptr;
    CSurface* cloudB = nullptr;
    int cloudAX = 0;
    int cloudBX = 0;
    uint8_t celestialAlpha = 255;
    uint8_t crossFade = 0;
    uint8_t cloudsAlpha = 0;
    uint8_t flareAlpha = 0;
};
