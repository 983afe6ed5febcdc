#pragma once
// Text and shapes rasterised in pure red into a 32-bit mask plane (0x00RRGGBB pixels, rows of
// stride pixels): the red byte of a pixel is the coverage times the intensity.
//
// Text needs the application's QGuiApplication (fonts come from the platform integration):
// without one, nothing is drawn and text measures 0 x 0. Shapes work without it. User-interface
// thread only.
#include <cstdint>
#include <string>

#include "platform/gfx/font_desc.h"

namespace platform {

// A rectangle with exclusive right and bottom, as the system's text drawing takes it.
struct MaskBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A mask plane and the optional clip region (inclusive) that drawing into it honours.
struct MaskPlane {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool clipped = false;
    int clipLeft = 0, clipTop = 0, clipRight = -1, clipBottom = -1;
};

struct TextSize {
    int width = 0;
    int height = 0;
};

bool TextRasterAvailable();
// Draws text in box with the DT_* format flags (alignment, single line, word break, ellipsis,
// prefix, tabs, no-clip) in red of the given intensity.
void RasteriseText(const MaskPlane& plane, const std::string& text, const MaskBox& box,
                   const FontDesc& font, unsigned format, uint8_t intensity);
// Width of the text and height of the font's line, as the text extent of the system.
TextSize MeasureText(const std::string& text, const FontDesc& font);

// Pen styles of the shapes.
enum PenStyle { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4 };

// A line with a pen of the given style and width, without anti-aliasing.
void RasteriseLine(const MaskPlane& plane, int penStyle, int penWidth, int x1, int y1, int x2,
                   int y2, uint8_t intensity);
// A filled ellipse with a one-pixel outline in the bounding box (left, top, right, bottom),
// right and bottom excluded as in the system's ellipse.
void RasteriseEllipse(const MaskPlane& plane, const MaskBox& box, uint8_t intensity);

}  // namespace platform
