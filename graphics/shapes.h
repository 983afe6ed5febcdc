#pragma once
// Shapes with opacity and alpha: each is drawn in pure red into the surface's mask (see
// CSurface::CreateMask) and the red byte then serves as coverage to blend the colour in. Nothing
// is drawn when the surface has no mask. Colours are COLORREF values 0x00BBGGRR; opacities 0-255.
#include <cstdint>

#include "graphics/surface.h"
#include "platform/gfx/text_raster.h"

// A rectangle as the system's fills take it: right and bottom are excluded from the fill.
using GdiRect = platform::MaskBox;

// COLORREF 0x00BBGGRR to a pixel 0x00RRGGBB.
inline uint32_t PixelFromColorRef(uint32_t c) {
    return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline uint32_t Rgb(int r, int g, int b) {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
}

// The pen draws (x1, y1)-(x2, y2); the band of rows y1..y1+penWidth-1, columns x1..x2 is blended
// (horizontal lines are carried over completely).
void DrawLine(CSurface& surface, int penStyle, int penWidth, int x1, int y1, int x2, int y2,
              uint32_t colour, int opacity);
// The ellipse bounded by (x, y, x + w - 1, y + h - 1); the rectangle (x, y, w, h) is blended.
void FillEllipse(CSurface& surface, int x, int y, int w, int h, uint32_t colour, int opacity);
// Fills rect (right and bottom excluded); rows top..bottom and columns left..right are blended,
// so the last column and row get coverage 0.
void FillRect(CSurface& surface, const GdiRect& rect, uint32_t colour, int opacity);
// The icon (a surface, its alpha plane if any) at (x, y) at its own size; every pixel it covers
// becomes opaque.
void DrawIcon(CSurface& surface, int x, int y, const CSurface& icon);

// Blends colour into the inclusive area of the surface with the mask's red byte as coverage:
// Over (coverage 0 included) on a surface with alpha plane, else Lerp where coverage is not 0.
// With skipZero, pixels of coverage 0 are left alone in both cases.
void BlendMasked(CSurface& surface, const GfxRect& area, uint32_t pixel, bool skipZero);
// The mask of a surface as the rasteriser takes it.
platform::MaskPlane MaskPlaneOf(CSurfaceMeta& mask);
