/*
 * Works out the x of the displayed period's two cloud copies from the tick; each wraps modulo a
 * cycle of scene width plus k.
 */
#include "scene/cloud_motion.h"

CloudPositions ComputeCloudPositions(int imageWidth, int sceneWidth, uint32_t tick, int day,
                                     int scrollX) {
    CloudPositions p;
    // Example: w = 500, W = 320 gives k = 480, o = -400 and cycle = 800.
    const int k = static_cast<int>(1.6 * imageWidth - sceneWidth);
    const int o = static_cast<int>(-0.8 * imageWidth);
    // The cycle W + k is about 1.6 image widths; an empty image has no cycle.
    const int64_t cycle = static_cast<int64_t>(sceneWidth) + k;
    if (imageWidth <= 0 || cycle <= 0) return p;
    const uint32_t period = static_cast<uint32_t>(cycle);
    // Subtracting the negative o adds 400, so A leads B by 400 modulo 800; at tick 0, a = 400 and
    // b = 0.
    const uint32_t a = (tick - static_cast<uint32_t>(o)) % period;
    const uint32_t b = tick % period;
    // With day 0 and scroll 0, b runs over 0..799, so x runs from -480 to 319 and starts off the
    // left edge.
    const int base = day * sceneWidth - k + scrollX;
    p.xA = static_cast<int>(a) + base;
    p.xB = static_cast<int>(b) + base;
    p.valid = true;
    return p;
}
