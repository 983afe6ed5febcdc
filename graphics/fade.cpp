/*
 * Builds the per-row fade table and draws two faded kinds of sprite. DrawFaded multiplies the
 * source alpha by a horizontal ramp indexed by screen column. DrawReflection flips the source
 * vertically and weights each row by the fade table entry for its distance below the reflection's
 * top. Both read the shared drawing state (clip, back-buffer size, scratch rows), and DrawFaded
 * draws onto whichever surface ResolveTarget last recorded.
 */
#include "graphics/fade.h"

#include <algorithm>

#include "graphics/blend_rows.h"
#include "graphics/blend_tables.h"
#include "graphics/gfx_engine.h"

namespace {

// The global clip rectangle is applied as well as dst's bounds, even when dst is not the back
// buffer; a non-positive width or height gives false.
bool VisibleOn(const CSurface& dst, int x, int y, int w, int h, GfxRect& v) {
    v = Intersect(Intersect({x, y, x + w - 1, y + h - 1}, Gfx().clip), dst.Bounds());
    return w > 0 && h > 0 && !v.IsEmpty();
}

}  // namespace

void FillFadeTable(float factor) {
    GfxState& g = Gfx();
    const int n = g.clientHeight;
    g.fadeFactor = factor;
    g.fadeTable.assign(size_t(n > 0 ? n : 0), 0);
    // Example with a 600-row back buffer and factor 0.2: span is 120, so entry 0 is 128, entry 60
    // is 64 and entries from 120 on are 0. A zero or negative span leaves every entry 0.
    const float span = float(n) * factor;
    for (int i = 0; i < n; ++i) {
        if (float(i) <= span && span > 0.0f) {
            g.fadeTable[i] = uint8_t(int((1.0f - float(i) / span) * 128.0f + 0.5f));
        }
    }
}

void DrawFaded(const CSurface& src, int x, int y, int alpha) {
    GfxState& g = Gfx();
    CSurface& dst = g.target ? *g.target : g.backBuffer;
    if (alpha <= 0 || !src.HasAlpha() || src.IsIncomplete() || dst.IsIncomplete()) return;
    const int width = g.backBuffer.Width();
    if (width <= 0) return;
    g.ramp.resize(size_t(width));
    const int q = width / 4;
    std::fill(g.ramp.begin(), g.ramp.end(), uint8_t(alpha));
    // Entry i is i * alpha / q, rounded. With width 800 and alpha 255, q is 200 and entry 100 is
    // (51000 + 200) / 400 = 128. A width under 4 gives q = 0 and a flat ramp.
    for (int i = 0; i < q; ++i) g.ramp[i] = uint8_t((2 * i * alpha + q) / (2 * q));
    // Columns width - 1 down to width - q + 1 take entries 0 up to q - 2, so the right edge also
    // starts at 0.
    for (int j = 0; width - 1 - j > width - q; ++j) g.ramp[width - 1 - j] = g.ramp[j];
    GfxRect v;
    // Columns beyond the back buffer's width have no ramp entry: they are not drawn.
    if (!VisibleOn(dst, x, y, src.Width(), src.Height(), v)) return;
    v.right = std::min(v.right, width - 1);
    if (v.IsEmpty()) return;
    const int n = v.Width();
    g.scratchAlpha2.resize(size_t(n));
    for (int row = v.top; row <= v.bottom; ++row) {
        const uint8_t* sa = src.AlphaRow(row - y) + (v.left - x);
        // The ramp is read at destination columns, so the fade stays fixed to the screen while the
        // sprite moves.
        rows::MulBytes(g.scratchAlpha2.data(), g.ramp.data() + v.left, sa, n);
        rows::LerpAlpha(dst.Row(row) + v.left, src.Row(row - y) + (v.left - x),
                        g.scratchAlpha2.data(), n, 255);
    }
}

void DrawReflection(const CSurface& src, int x, int y, int alpha) {
    GfxState& g = Gfx();
    CSurface& dst = g.backBuffer;
    if (alpha <= 0 || !src.HasAlpha() || src.IsIncomplete() || dst.IsIncomplete()) return;
    if (g.fadeTable.empty()) return;
    const int h = src.Height();
    const int64_t top64 = 2 * int64_t(g.mirrorLine) - h - y;
    // Positions outside half the int range are not drawn; the rest narrow to int exactly.
    if (top64 < INT32_MIN / 2 || top64 > INT32_MAX / 2) return;
    const int top = int(top64);
    GfxRect v;
    if (!VisibleOn(dst, x, top, src.Width(), h, v)) return;
    const BlendTables& t = Tables();
    const int n = v.Width();
    const int table = int(g.fadeTable.size());
    for (int row = v.top; row <= v.bottom; ++row) {
        const int r = row - top;  // distance below the reflection's top
        const uint8_t fade = r < table ? g.fadeTable[r] : 0;
        // At full alpha the fade entry is the level itself; otherwise the blend tables' Mul entry
        // combines the two.
        const uint8_t level = alpha >= 255 ? fade : t.Mul[alpha][fade];
        const int srcY = h - 1 - r;
        rows::LerpAlpha(dst.Row(row) + v.left, src.Row(srcY) + (v.left - x),
                        src.AlphaRow(srcY) + (v.left - x), n, level);
    }
}
