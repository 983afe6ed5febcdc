/*
 * Draws shapes by first writing coverage into the surface's mask plane and then blending one
 * colour through it. ReadyMask must come first: it refuses surfaces that have no mask plane or are
 * still incomplete, and it clears the plane so that no earlier shape's coverage is blended again.
 * Lines and ellipses are then rasterised by the platform into the plane, rectangles are written
 * into it directly, and BlendMasked reads each pixel's coverage back to mix the colour in. Icons
 * skip the blend: they copy their pixels straight in and mark the mask as fully covered.
 */
#include "graphics/shapes.h"

#include <algorithm>

#include "graphics/blend_tables.h"

namespace {

uint8_t Opacity(int v) {
    return uint8_t(std::clamp(v, 0, 255));
}

CSurfaceMeta* ReadyMask(CSurface& surface) {
    CSurfaceMeta* mask = surface.Mask();
    if (!mask || !mask->HasPlane() || surface.IsIncomplete()) return nullptr;
    mask->Clear();
    return mask;
}

}  // namespace

// The clip region is copied only when the mask has one, so the rasteriser keeps its coverage
// inside it.
platform::MaskPlane MaskPlaneOf(CSurfaceMeta& mask) {
    platform::MaskPlane plane;
    plane.pixels = mask.Plane();
    plane.width = mask.Width();
    plane.height = mask.Height();
    plane.stride = mask.PlaneStride();
    if (const GfxRect* clip = mask.ClipRegion()) {
        plane.clipped = true;
        plane.clipLeft = clip->left;
        plane.clipTop = clip->top;
        plane.clipRight = clip->right;
        plane.clipBottom = clip->bottom;
    }
    return plane;
}

void BlendMasked(CSurface& surface, const GfxRect& area, uint32_t pixel, bool skipZero) {
    CSurfaceMeta* mask = surface.Mask();
    if (!mask || !mask->HasPlane()) return;
    // Cutting to both the surface bounds and the mask bounds keeps Row and Coverage inside both
    // buffers.
    GfxRect r = Intersect(area, surface.Bounds());
    r = Intersect(r, mask->Bounds());
    if (r.IsEmpty()) return;
    for (int y = r.top; y <= r.bottom; ++y) {
        uint32_t* row = surface.Row(y);
        uint8_t* alpha = surface.HasAlpha() ? surface.AlphaRow(y) : nullptr;
        for (int x = r.left; x <= r.right; ++x) {
            const uint8_t c = mask->Coverage(x, y);
            // Without an alpha plane, coverage 0 is always skipped; with one, Over still runs at
            // coverage 0 unless skipZero is set.
            if (c == 0 && (skipZero || !alpha)) continue;
            row[x] = alpha ? Over(row[x], pixel, &alpha[x], c) : Lerp(row[x], pixel, c);
        }
    }
}

void DrawLine(CSurface& surface, int penStyle, int penWidth, int x1, int y1, int x2, int y2,
              uint32_t colour, int opacity) {
    CSurfaceMeta* mask = ReadyMask(surface);
    if (!mask) return;
    platform::RasteriseLine(MaskPlaneOf(*mask), penStyle, penWidth, x1, y1, x2, y2,
                            Opacity(opacity));
    // A pen width of 0 still blends one row, and width 3 from y1 = 10 blends rows 10 to 12.
    const int band = std::max(penWidth, 1);
    BlendMasked(surface, {std::min(x1, x2), y1, std::max(x1, x2), y1 + band - 1},
                PixelFromColorRef(colour), false);
}

void FillEllipse(CSurface& surface, int x, int y, int w, int h, uint32_t colour, int opacity) {
    CSurfaceMeta* mask = ReadyMask(surface);
    if (!mask || w <= 0 || h <= 0) return;
    platform::RasteriseEllipse(MaskPlaneOf(*mask), {x, y, x + w - 1, y + h - 1}, Opacity(opacity));
    BlendMasked(surface, {x, y, x + w - 1, y + h - 1}, PixelFromColorRef(colour), false);
}

void FillRect(CSurface& surface, const GdiRect& rect, uint32_t colour, int opacity) {
    CSurfaceMeta* mask = ReadyMask(surface);
    if (!mask) return;
    GfxRect fill =
        Intersect({rect.left, rect.top, rect.right - 1, rect.bottom - 1}, mask->Bounds());
    if (const GfxRect* clip = mask->ClipRegion()) fill = Intersect(fill, *clip);
    // Coverage lives in the red byte, so opacity 128 is written as 0x00800000.
    const uint32_t red = uint32_t(Opacity(opacity)) << 16;
    for (int y = fill.top; y <= fill.bottom && !fill.IsEmpty(); ++y) {
        std::fill_n(mask->Plane() + size_t(y) * mask->PlaneStride() + fill.left, fill.Width(), red);
    }
    BlendMasked(surface, {rect.left, rect.top, rect.right, rect.bottom}, PixelFromColorRef(colour),
                false);
}

void DrawIcon(CSurface& surface, int x, int y, const CSurface& icon) {
    CSurfaceMeta* mask = ReadyMask(surface);
    if (!mask || icon.IsIncomplete()) return;
    const GfxRect r =
        Intersect({x, y, x + icon.Width() - 1, y + icon.Height() - 1}, surface.Bounds());
    for (int row = r.top; row <= r.bottom && !r.IsEmpty(); ++row) {
        const uint32_t* src = icon.Row(row - y);
        const uint8_t* srcA = icon.HasAlpha() ? icon.AlphaRow(row - y) : nullptr;
        for (int col = r.left; col <= r.right; ++col) {
            // An icon without an alpha plane covers every pixel fully.
            const uint8_t a = srcA ? srcA[col - x] : 255;
            if (a == 0) continue;
            surface.Row(row)[col] = Lerp(surface.Row(row)[col], src[col - x], a);
            mask->Plane()[size_t(row) * mask->PlaneStride() + col] = 0x00FF0000;
            if (surface.HasAlpha()) surface.AlphaRow(row)[col] = 255;
        }
    }
}
