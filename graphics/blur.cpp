/*
 * Runs the in-place diagonal blur over colour and alpha planes through one shared Pass loop that
 * takes a per-type averaging function. Blur picks the surface and repeats passes from distance 1
 * up to the radius, and BlurMask runs a single distance-1 pass.
 */
#include "graphics/blur.h"

#include <algorithm>

#include "graphics/gfx_engine.h"

namespace {

// Average of four pixels channel by channel: red and blue share one sum, green another; four
// bytes sum to at most 1020, so the fields never carry into each other.
inline uint32_t Average4(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    const uint32_t rb = (a & 0xFF00FF) + (b & 0xFF00FF) + (c & 0xFF00FF) + (d & 0xFF00FF);
    const uint32_t g = (a & 0xFF00) + (b & 0xFF00) + (c & 0xFF00) + (d & 0xFF00);
    return ((rb >> 2) & 0xFF00FF) | ((g >> 2) & 0xFF00);
}

template <typename T, typename Avg>
void Pass(T* plane, int width, int height, int stride, int d, Avg average) {
    for (int y = 0; y < height; ++y) {
        // Taps outside the plane clamp to the first or last row and column, so edge pixels partly
        // average with themselves: at y = 0 and d = 2 both upper taps read row 0.
        const T* up = plane + size_t(std::max(y - d, 0)) * stride;
        const T* down = plane + size_t(std::min(y + d, height - 1)) * stride;
        T* row = plane + size_t(y) * stride;
        for (int x = 0; x < width; ++x) {
            const int l = std::max(x - d, 0), r = std::min(x + d, width - 1);
            // Row y - d has already been rewritten by this pass, so its averaged values feed this
            // row.
            row[x] = average(up[l], up[r], down[l], down[r]);
        }
    }
}

}  // namespace

void BlurPass(uint32_t* plane, int width, int height, int stride, int d) {
    Pass(plane, width, height, stride, d, Average4);
}

void BlurPassAlpha(uint8_t* plane, int width, int height, int stride, int d) {
    Pass(plane, width, height, stride, d,
         [](uint8_t a, uint8_t b, uint8_t c, uint8_t e) { return uint8_t((a + b + c + e) >> 2); });
}

void Blur(CSurface* surface, int radius) {
    CSurface& s = surface ? *surface : Gfx().backBuffer;
    if (radius <= 0 || s.Width() <= 0 || s.Height() <= 0) return;
    if (s.HasAlpha()) {
        for (int d = 1; d <= radius; ++d) {
            BlurPassAlpha(s.AlphaPixels(), s.Width(), s.Height(), s.AlphaStride(), d);
        }
    }
    if (s.HasColour()) {
        for (int d = 1; d <= radius; ++d)
            BlurPass(s.Pixels(), s.Width(), s.Height(), s.Stride(), d);
    }
}

void BlurMask(CSurfaceMeta& mask) {
    // A mask without a plane is left untouched.
    if (!mask.HasPlane()) return;
    BlurPass(mask.Plane(), mask.Width(), mask.Height(), mask.PlaneStride(), 1);
}
