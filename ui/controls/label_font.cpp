/*
 * Builds the scaled label font and draws label text with the skin's label colour and opacity,
 * through the shadowed and the wrapped text drawers.
 */
#include "ui/controls/label_font.h"

#include <cmath>

FontDesc LabelFont(float sizeFactor, int weight, float scale) {
    FontDesc font;
    font.face = "Tahoma";
    // The height is rounded to whole pixels and stored negative: factor 1 at scale 1.5 gives 13 ×
    // 1.5 = 19.5, rounded to 20, so the height is -20.
    font.height = -static_cast<int>(std::floor(kLabelFontPixels * sizeFactor * scale + 0.5f));
    font.weight = weight;
    font.antialiased = true;
    return font;
}

void DrawLabel(CSurface& surface, const std::string& text, const GdiRect& box, const FontDesc& font,
               unsigned format, const SkinValues& skin) {
    DrawTextShadowed(surface, text, box, font, skin.LabelsColor, format, skin.LabelsOpacity, false);
}

void DrawLabelWrapped(CSurface& surface, const std::string& text, const GdiRect& box,
                      const FontDesc& font, unsigned format, const SkinValues& skin) {
    DrawTextWrapped(surface, text, box, font, skin.LabelsColor, format, skin.LabelsOpacity, false);
}
