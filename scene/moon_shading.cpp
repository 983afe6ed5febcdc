/*
 * Builds the shaded moon copy. It plans the mask, fills an alpha mask over the lit half, bends
 * that edge with the ellipse and blurs it. The copy's alpha is then multiplied by this mask, with
 * the plan's unlit bias.
 */
#include "scene/moon_shading.h"

#include "graphics/blur.h"
#include "graphics/draw.h"
#include "graphics/gfx_engine.h"
#include "graphics/shade.h"
#include "graphics/shapes.h"
#include "scene/moon_mask_plan.h"

std::unique_ptr<CSurface> MakeShadedMoon(const CSurface& moon, int m, float strength) {
    // Any failure here or in the creation steps returns null, so the caller draws the plain moon.
    if (moon.IsIncomplete(true)) return nullptr;
    const int width = moon.Width();
    const int height = moon.Height();
    const MoonMaskPlan plan = PlanMoonMask(m, strength, width, height);
    if (!plan.shaded) return nullptr;

    auto shaded = std::make_unique<CSurface>();
    if (!moon.CopyTo(*shaded)) return nullptr;

    // S1: the lit part is opaque.
    CSurface lit;
    if (!lit.Create(width, height, true) || !lit.CreateMask()) return nullptr;
    // The mask starts cleared; only the rectangle filled next counts as lit.
    lit.Clear();
    GdiRect half;
    half.left = plan.halfLeft;
    half.top = plan.halfTop;
    half.right = plan.halfRight;
    half.bottom = plan.halfBottom;
    FillRect(lit, half, 0, 255);

    // S2: the ellipse that bends the terminator (none at exactly half a moon).
    if (plan.ellipseWidth > 0) {
        CSurface ellipse;
        // If the ellipse surface cannot be made, the half mask is used as it is and gives a
        // straight terminator.
        if (ellipse.Create(plan.ellipseWidth, height, true) && ellipse.CreateMask()) {
            FillEllipse(ellipse, 0, 0, plan.ellipseWidth, height, 0, 255);
            // The blend mode is saved and restored so that later drawing keeps the caller's mode.
            const int previous =
                SetBlendMode(plan.op == MoonEllipseOp::kErase ? kBlendErase : kBlendNormal);
            Draw(ellipse, plan.ellipseX, 0, &lit, 255);
            SetBlendMode(previous);
        }
    }
    // The blur comes before MultiplyAlpha so that the soft edge carries into the copy's alpha.
    Blur(&lit, 3);
    MultiplyAlpha(lit, *shaded, plan.unlitBias);
    return shaded;
}
