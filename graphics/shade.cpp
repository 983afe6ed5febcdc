/*
 * Darkens or whitens rectangles of a surface in place and scales one surface's alpha plane by
 * another's. Each entry point resolves a null surface to the back buffer, turns width and height
 * into an inclusive rectangle, cuts it to the surface and hands each row's run to a row kernel.
 * The whole-surface calls just pass the surface's full size to the rectangle versions.
 */
#include "graphics/shade.h"

#include <algorithm>

#include "graphics/blend_rows.h"
#include "graphics/blend_tables.h"
#include "graphics/gfx_engine.h"

namespace {

CSurface& Resolve(CSurface* surface) {
    return surface ? *surface : Gfx().backBuffer;
}

// Clamps levels and opacities to a byte: -20 gives 0 and 300 gives 255.
uint8_t Level(int v) {
    return uint8_t(std::clamp(v, 0, 255));
}

}  // namespace

void ShadeRect(int x, int y, int w, int h, CSurface* surface, int level) {
    CSurface& s = Resolve(surface);
    if (level == 0 || s.IsIncomplete() || w <= 0 || h <= 0) return;
    // The corners are inclusive, so x = 2 with w = 3 covers columns 2 to 4.
    const GfxRect r = Intersect({x, y, x + w - 1, y + h - 1}, s.Bounds());
    if (r.IsEmpty()) return;
    for (int row = r.top; row <= r.bottom; ++row) {
        rows::Shade(s.Row(row) + r.left, r.Width(), Level(level));
    }
}

void Shade(CSurface* surface, int level) {
    CSurface& s = Resolve(surface);
    ShadeRect(0, 0, s.Width(), s.Height(), &s, level);
}

void LightenRect(int x, int y, int w, int h, CSurface* surface, int a) {
    CSurface& s = Resolve(surface);
    if (s.IsIncomplete() || w <= 0 || h <= 0) return;
    const GfxRect r = Intersect({x, y, x + w - 1, y + h - 1}, s.Bounds());
    if (r.IsEmpty()) return;
    for (int row = r.top; row <= r.bottom; ++row) {
        rows::LerpSolid(s.Row(row) + r.left, r.Width(), 0x00FFFFFF, Level(a));
    }
}

void Lighten(CSurface* surface, int a) {
    CSurface& s = Resolve(surface);
    LightenRect(0, 0, s.Width(), s.Height(), &s, a);
}

void MultiplyAlpha(const CSurface& mask, CSurface& dst, int bias) {
    if (!mask.HasAlpha() || !dst.HasAlpha()) return;
    const int w = std::min(mask.Width(), dst.Width());
    const int h = std::min(mask.Height(), dst.Height());
    const BlendTables& t = Tables();
    for (int y = 0; y < h; ++y) {
        const uint8_t* m = mask.AlphaRow(y);
        uint8_t* a = dst.AlphaRow(y);
        // The bias is added before the index is clamped to 0..255, so mask 100 with bias -150
        // gives index 0.
        for (int x = 0; x < w; ++x) a[x] = t.Mul[a[x]][std::min(255, std::max(0, m[x] + bias))];
    }
}
