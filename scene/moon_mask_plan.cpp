/*
 * Derives from the moon value the lit half, the terminator ellipse's x and width, and whether that
 * ellipse is erased from the half or added to it.
 */
#include "scene/moon_mask_plan.h"

#include <cstdlib>

MoonMaskPlan PlanMoonMask(int m, float strength, int width, int height) {
    MoonMaskPlan plan;
    const int p = std::abs(m);
    // Strength 0, |m| >= 100 or an empty picture leave shaded false.
    if (strength == 0.0f || p >= 100 || width <= 0 || height <= 0) return plan;
    plan.shaded = true;
    if (m > 0) {
        plan.halfLeft = width / 2;
        plan.halfRight = width - 1;
    } else {
        plan.halfLeft = 0;
        plan.halfRight = width / 2;
    }
    plan.halfTop = 0;
    plan.halfBottom = height - 1;
    // The width shrinks to 0 at |m| = 50. Example: width 100, m = 20 gives 60, then x = 20.
    plan.ellipseWidth = static_cast<int>(width * std::abs(50 - p) / 50.0 + 0.5);
    plan.ellipseX = static_cast<int>((width - plan.ellipseWidth) * 0.5 + 0.5);
    const bool erase = (m > 0 && p <= 50) || m == 0 || (m < 0 && p >= 50);
    plan.op = erase ? MoonEllipseOp::kErase : MoonEllipseOp::kAdd;
    // Example: strength 0.5 gives 255 - 128 = 127.
    plan.unlitBias = 255 - static_cast<int>(strength * 255 + 0.5f);
    return plan;
}
