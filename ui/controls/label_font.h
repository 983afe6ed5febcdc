#pragma once
// The label font of panels and dialogs ("Tahoma") and drawing a label with the skin's label
// colour and opacity over its black shadow.
#include <string>

#include "graphics/text.h"
#include "skin/skin_values.h"

// Character height of the label font at size factor 1.0, display pixels at scale 1.
inline constexpr int kLabelFontPixels = 13;

FontDesc LabelFont(float sizeFactor, int weight, float scale);
inline FontDesc BoldLabelFont(float scale) {
    return LabelFont(1.0f, 700, scale);
}
inline FontDesc NormalLabelFont(float scale) {
    return LabelFont(1.0f, 400, scale);
}

// The text in LabelsColor at LabelsOpacity with the text shadow, in box (right and bottom as the
// system's text drawing takes them).
void DrawLabel(CSurface& surface, const std::string& text, const GdiRect& box, const FontDesc& font,
               unsigned format, const SkinValues& skin);
// The same, word-wrapped and centred vertically.
void DrawLabelWrapped(CSurface& surface, const std::string& text, const GdiRect& box,
                      const FontDesc& font, unsigned format, const SkinValues& skin);
