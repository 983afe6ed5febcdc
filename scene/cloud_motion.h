#pragma once
// Where the two clouds of the displayed period stand: each moves one pixel to the right per tick
// across the screen and starts again at the left; cloud A runs 0.8 image widths ahead of B.
#include <cstdint>

struct CloudPositions {
    int xA = 0;
    int xB = 0;
    bool valid = false;  // false when the image has no width (nothing to place)
};

// imageWidth w, scene width W, tick t, day index d, scroll x0 (back-buffer coordinates).
CloudPositions ComputeCloudPositions(int imageWidth, int sceneWidth, uint32_t tick, int day,
                                     int scrollX);
