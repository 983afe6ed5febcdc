#pragma once
// Text with opacity, alpha and a one-pixel black shadow, drawn through the surface's mask (see
// shapes.h). Text is UTF-8; colours are COLORREF 0x00BBGGRR; format takes the DT_* flags of
// platform/gfx/text_flags.h. Text needs the application's QGuiApplication: without one nothing
// is drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/shapes.h"
#include "platform/gfx/font_desc.h"
#include "platform/gfx/text_flags.h"

using platform::FontDesc;

// The text's shadow at (+1, +1) in black (softened once when blur is set), then the text in
// colour over it, both at the given opacity, in box (right and bottom as the system's text
// drawing takes them). Pixels without coverage are left alone.
void DrawTextShadowed(CSurface& surface, const std::string& text, const GdiRect& box,
                      const FontDesc& font, uint32_t colour, unsigned format, int opacity,
                      bool blur);
// Word-wrapped text centred vertically in box: words break at spaces (every character is a word
// in East Asian mode); a word longer than the box stands alone on its line.
void DrawTextWrapped(CSurface& surface, const std::string& text, const GdiRect& box,
                     const FontDesc& font, uint32_t colour, unsigned format, int opacity,
                     bool blur);
// The lines DrawTextWrapped makes of a text for a box width (for layout and tests).
std::vector<std::string> WrapLines(const std::string& text, int boxWidth, const FontDesc& font,
                                   int* lineHeight = nullptr);
