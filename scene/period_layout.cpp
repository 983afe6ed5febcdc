/*
 * Computes one cell's grid positions. The sun or moon is centred in its cell and the flare origin
 * sits at the cell centre, both shifted left and up by skin fractions. The clouds' top is a
 * fraction down the row.
 */
#include "scene/period_layout.h"

namespace {
int Round(double v) {
    return static_cast<int>(v + 0.5);
}
}  // namespace

void LayoutPeriod(PeriodPositions& out, int day, int kind, int width, int height, bool hasImage,
                  int imageWidth, int imageHeight, const SceneCoefficients& c) {
    const int shiftX = Round(width * c.lampOffsetHorz);
    const int shiftY = Round(height * c.lampOffsetVert);
    if (hasImage) {
        // Example: 320x240 with default coefficients, day 1, kind 2, image 100x80: x = 430, y =
        // 480 + 80 - 15 = 545, cloudsTop = 533.
        out.celestialX = day * width + Round((width - imageWidth) * 0.5) - shiftX;
        out.celestialY = kind * height + Round((height - imageHeight) * 0.5) - shiftY;
    }
    out.flareX = day * width + width / 2 - shiftX;
    out.flareY = kind * height + height / 2 - shiftY;
    out.cloudsTop = static_cast<int>(height * c.cloudsVerticalOffset + 0.5 + kind * height);
}
