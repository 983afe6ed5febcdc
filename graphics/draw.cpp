/*
 * Draws one surface onto another by clipping the target rectangle, choosing a row blend from which
 * sides carry alpha, and handing each visible row to the row kernels. Draw places the source at
 * 1:1; DrawPart and most of DrawScaled go through nearest sampling, which gathers rows into the
 * graphics state's scratch buffers. Only an alpha source on a target without alpha is sampled
 * bilinearly. DrawFrame splits the source into nine parts with fixed-size corners.
 */
#include "graphics/draw.h"

#include <algorithm>
#include <cstring>

#include "graphics/blend_rows.h"
#include "graphics/gfx_engine.h"
#include "graphics/sampling.h"

namespace {

// The visible part of (x, y, w, h) on dst; false when nothing is visible.
bool Visible(const CSurface& dst, bool useClip, int64_t x, int64_t y, int64_t w, int64_t h,
             GfxRect& out) {
    if (w <= 0 || h <= 0) return false;
    GfxRect limit = dst.Bounds();
    if (useClip) limit = Intersect(limit, Gfx().clip);
    if (limit.IsEmpty()) return false;
    // Inclusive edges, kept in 64 bits so that x + w near the int limit cannot wrap; x = 10, w = 5
    // gives right = 14.
    const int64_t right = x + w - 1, bottom = y + h - 1;
    // A rectangle wholly outside is rejected first; after this every clamp lands inside the int
    // limit, so the narrowing casts below keep their values.
    if (x > limit.right || y > limit.bottom || right < limit.left || bottom < limit.top) {
        return false;
    }
    out.left = int(std::max<int64_t>(x, limit.left));
    out.top = int(std::max<int64_t>(y, limit.top));
    out.right = int(std::min<int64_t>(right, limit.right));
    out.bottom = int(std::min<int64_t>(bottom, limit.bottom));
    return !out.IsEmpty();
}

enum class Blend { kOver, kLerpAlpha, kCopy, kLerpConst };

// An alpha source blends by its per-pixel alpha, with Over when the target keeps alpha too and
// LerpAlpha otherwise; without source alpha, full opacity becomes a plain copy.
Blend Choose(const CSurface& src, const CSurface& dst, int alpha) {
    if (src.HasAlpha()) return dst.HasAlpha() ? Blend::kOver : Blend::kLerpAlpha;
    return alpha == 255 ? Blend::kCopy : Blend::kLerpConst;
}

// One destination row from a source row (already sampled to the row's length).
void BlendRow(Blend blend, CSurface& dst, int x, int y, const uint32_t* s, const uint8_t* sa, int n,
              int alpha) {
    uint32_t* d = dst.Row(y) + x;
    switch (blend) {
        case Blend::kOver: {
            uint8_t* da = dst.AlphaRow(y) + x;
            // Under the erase blend mode an Over target instead has the source's bits cleared from
            // its colour and alpha.
            if (Gfx().blendMode == kBlendErase) {
                rows::Erase(d, da, s, sa, n);
            } else {
                rows::Over(d, da, s, sa, n, uint8_t(alpha));
            }
            break;
        }
        case Blend::kLerpAlpha:
            rows::LerpAlpha(d, s, sa, n, uint8_t(alpha));
            break;
        case Blend::kCopy:
            std::memcpy(d, s, size_t(n) * sizeof(uint32_t));
            // A copy leaves the covered pixels opaque in a target's alpha plane.
            if (dst.HasAlpha()) std::memset(dst.AlphaRow(y) + x, 255, size_t(n));
            break;
        case Blend::kLerpConst:
            rows::LerpConst(d, s, n, uint8_t(alpha));
            break;
    }
}

bool Usable(const CSurface& src, const CSurface& dst, int alpha) {
    return alpha > 0 && !src.IsIncomplete() && !dst.IsIncomplete();
}

// Nearest-sampled drawing of the source rectangle (sx, sy, sw, sh) onto (x, y, w, h).
void DrawNearest(const CSurface& src, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                 CSurface& dst, int alpha) {
    GfxRect v;
    if (!Visible(dst, true, x, y, w, h, v)) return;
    const Blend blend = Choose(src, dst, alpha);
    const Span cols = ClipSpan(sx, sw, x, w, v.left, v.right);
    const Span rowsSpan = ClipSpan(sy, sh, y, h, v.top, v.bottom);
    GfxState& g = Gfx();
    // With equal widths source rows blend directly; otherwise the column indices are computed once
    // and each row is gathered through them into the scratch buffers.
    const bool oneToOne = cols.srcCount == cols.dstCount;
    if (!oneToOne) {
        g.scratchIndex.resize(size_t(cols.dstCount));
        NearestIndices(cols.srcCount, cols.dstCount, g.scratchIndex.data());
        g.scratchColour.resize(size_t(cols.dstCount));
        g.scratchAlpha.resize(size_t(cols.dstCount));
    }
    for (int j = 0; j < rowsSpan.dstCount; ++j) {
        const int srcY = rowsSpan.srcStart + NearestIndex(j, rowsSpan.srcCount, rowsSpan.dstCount);
        const uint32_t* s = src.Row(srcY) + cols.srcStart;
        const uint8_t* sa = src.HasAlpha() ? src.AlphaRow(srcY) + cols.srcStart : nullptr;
        if (!oneToOne) {
            for (int i = 0; i < cols.dstCount; ++i) g.scratchColour[i] = s[g.scratchIndex[i]];
            if (sa) {
                for (int i = 0; i < cols.dstCount; ++i) g.scratchAlpha[i] = sa[g.scratchIndex[i]];
            }
            s = g.scratchColour.data();
            sa = sa ? g.scratchAlpha.data() : nullptr;
        }
        BlendRow(blend, dst, v.left, v.top + j, s, sa, cols.dstCount, alpha);
    }
}

}  // namespace

void Draw(const CSurface& src, int x, int y, CSurface* dstIn, int alpha) {
    CSurface& dst = ResolveTarget(dstIn);
    if (!Usable(src, dst, alpha)) return;
    const Blend blend = Choose(src, dst, alpha);
    GfxRect v;
    // A target with an alpha plane ignores the global clip; one without is clipped to it.
    if (!Visible(dst, !dst.HasAlpha(), x, y, src.Width(), src.Height(), v)) return;
    // sx and sy skip the source's clipped-off edge: x = -3 gives v.left = 0 and sx = 3.
    const int sx = v.left - x, sy = v.top - y, n = v.Width();
    // Whole rows laid out alike in both surfaces are one long row to the kernels: no call and no
    // short end per row.
    if (n == src.Width() && n == dst.Width() && src.Stride() == n && dst.Stride() == n &&
        (!src.HasAlpha() || src.AlphaStride() == n) &&
        (!dst.HasAlpha() || dst.AlphaStride() == n)) {
        const uint8_t* sa = src.HasAlpha() ? src.AlphaRow(sy) : nullptr;
        // With n equal to both widths, v.left and sx are 0, so the visible rows form one run of n
        // * v.Height() pixels starting at row v.top.
        BlendRow(blend, dst, 0, v.top, src.Row(sy), sa, n * v.Height(), alpha);
        return;
    }
    for (int row = v.top; row <= v.bottom; ++row) {
        const int srcY = sy + row - v.top;
        const uint8_t* sa = src.HasAlpha() ? src.AlphaRow(srcY) + sx : nullptr;
        BlendRow(blend, dst, v.left, row, src.Row(srcY) + sx, sa, n, alpha);
    }
}

void DrawScaled(const CSurface& src, int x, int y, int w, int h, CSurface* dstIn, int alpha) {
    CSurface& dst = ResolveTarget(dstIn);
    if (!Usable(src, dst, alpha)) return;
    // Only an alpha source on a target without alpha takes the bilinear path; every other pairing
    // is nearest-sampled from the whole source.
    if (!src.HasAlpha() || dst.HasAlpha()) {
        DrawNearest(src, x, y, w, h, 0, 0, src.Width(), src.Height(), dst, alpha);
        return;
    }
    if (w < 2 || h < 2) return;
    GfxRect v;
    if (!Visible(dst, true, x, y, w, h, v)) return;
    const Span cols = ClipSpan(0, src.Width(), x, w, v.left, v.right);
    const Span rowsSpan = ClipSpan(0, src.Height(), y, h, v.top, v.bottom);
    GfxState& g = Gfx();
    g.scratchColour.resize(size_t(cols.dstCount));
    g.scratchAlpha.resize(size_t(cols.dstCount));
    const int64_t stepY = BilinearStep(rowsSpan.srcCount, rowsSpan.dstCount);
    const int64_t stepX = BilinearStep(cols.srcCount, cols.dstCount);
    BilinearRows sampler(src, cols.srcStart, cols.srcCount, rowsSpan.srcStart, rowsSpan.srcCount,
                         stepX, cols.dstCount, g.scratchBilinear);
    // The sampler blends straight into the target row at v.left, using the scratch buffers sized
    // to the visible width; each row's source position is j * stepY.
    for (int j = 0; j < rowsSpan.dstCount; ++j) {
        sampler.BlendRow(j * stepY, dst.Row(v.top + j) + v.left, uint8_t(alpha),
                         g.scratchColour.data(), g.scratchAlpha.data());
    }
}

void DrawPart(const CSurface& src, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
              CSurface* dstIn, int alpha) {
    CSurface& dst = ResolveTarget(dstIn);
    if (!Usable(src, dst, alpha)) return;
    // The part is clipped to the source, so a part reaching past the source draws only its inside,
    // still stretched over the whole target rectangle.
    const GfxRect part = Intersect({sx, sy, sx + sw - 1, sy + sh - 1}, src.Bounds());
    if (sw <= 0 || sh <= 0 || part.IsEmpty()) return;
    DrawNearest(src, x, y, w, h, part.left, part.top, part.Width(), part.Height(), dst, alpha);
}

void DrawFrame(const CSurface& src, int x, int y, int w, int h, int cw, int ch, CSurface* dst,
               int alpha) {
    if (!src.HasAlpha() || src.IsIncomplete()) return;
    const int sw = src.Width(), sh = src.Height();
    // Corners keep their cw x ch size while edges and middle stretch the source's middle band; sw
    // = 30, cw = 8 and w = 100 stretch a 14-pixel band to 84.
    const int midSw = sw - 2 * cw, midSh = sh - 2 * ch;
    const int midW = w - 2 * cw, midH = h - 2 * ch;
    const int right = x + w - cw, bottom = y + h - ch;
    // Top row, middle row, bottom row, each left to right; parts of zero or negative size are
    // dropped by DrawPart and Visible.
    DrawPart(src, x, y, cw, ch, 0, 0, cw, ch, dst, alpha);
    DrawPart(src, x + cw, y, midW, ch, cw, 0, midSw, ch, dst, alpha);
    DrawPart(src, right, y, cw, ch, sw - cw, 0, cw, ch, dst, alpha);
    DrawPart(src, x, y + ch, cw, midH, 0, ch, cw, midSh, dst, alpha);
    DrawPart(src, x + cw, y + ch, midW, midH, cw, ch, midSw, midSh, dst, alpha);
    DrawPart(src, right, y + ch, cw, midH, sw - cw, ch, cw, midSh, dst, alpha);
    DrawPart(src, x, bottom, cw, ch, 0, sh - ch, cw, ch, dst, alpha);
    DrawPart(src, x + cw, bottom, midW, ch, cw, sh - ch, midSw, ch, dst, alpha);
    DrawPart(src, right, bottom, cw, ch, sw - cw, sh - ch, cw, ch, dst, alpha);
}
