/*
 * Maps a scroll position to a darkening level: the row and the sideways offset within a day give a
 * point on a cycle three cells high, darkest at its start, clear at b, then darkening linearly
 * again.
 */
#include "scene/shading_level.h"

namespace {

// A remainder that stays in 0..m-1 for negative values too (a drag may overshoot the grid).
long long Modulo(long long a, long long m) {
    const long long r = a % m;
    return r < 0 ? r + m : r;
}

}  // namespace

int ShadingLevel(int x, int y, int width, int height, float strength, bool rotated) {
    if (width <= 0 || height <= 0) return 0;
    const long long W = width, H = height;
    const long long h = Modulo(-static_cast<long long>(x), W);
    // With W = H = 100, unrotated, strength 1: y = 0 or -300 gives 255, y = -100 gives 0, y = -200
    // gives 128.
    const long long v = Modulo((h * H * 3) / W - y, 3 * H);
    const long long b = rotated ? 2 * H : H;
    double level;
    if (v > b)
        level = static_cast<double>(v - b) * 255.0 / static_cast<double>((rotated ? 1 : 2) * H) *
                strength;
    else
        level = (255.0 - static_cast<double>(v) * 255.0 / static_cast<double>(b)) * strength;
    int result = static_cast<int>(level + 0.5);
    if (result < 0) result = 0;
    if (result > 255) result = 255;
    return result;
}
