#include "ui/controls/label_font.h"

#include <cmath>

FontSpec LabelFont(float sizeFactor, int weight, float scale) {
    FontSpec font;
    font.face = "Tahoma";
    font.height = -static_cast<int>(std::floor(kLabelFontPixels * sizeFactor * scale + 0.5f));
    font.weight = weight;
    font.antialiased = true;
    return font;
}

void DrawLabel(CSurface& surface, const std::string& text, const GdiRect& box, const FontSpec& font,
               unsigned format, const SkinValues& skin) {
    DrawTextShadowed(surface, text, box, font, skin.LabelsColor, format, skin.LabelsOpacity, false);
}

void DrawLabelWrapped(CSurface& surface, const std::string& text, const GdiRect& box,
                      const FontSpec& font, unsigned format, const SkinValues& skin) {
    DrawTextWrapped(surface, text, box, font, skin.LabelsColor, format, skin.LabelsOpacity, false);
}
