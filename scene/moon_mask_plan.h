#pragma once
// The geometry of the moon's phase mask: which half of the picture is lit, the ellipse that
// bends the terminator, and whether that ellipse is cut out of the lit half or added to it.

enum class MoonEllipseOp { kErase, kAdd };

struct MoonMaskPlan {
    bool shaded = false;  // false: the plain moon is drawn (no strength, or |m| >= 100)
    // The lit half, inclusive corners, filled before the ellipse is applied.
    int halfLeft = 0;
    int halfTop = 0;
    int halfRight = 0;
    int halfBottom = 0;
    int ellipseX = 0;  // the ellipse spans the picture's height
    int ellipseWidth = 0;
    MoonEllipseOp op = MoonEllipseOp::kErase;
    int unlitBias = 255;  // alpha bias of MultiplyAlpha: 255 - round(strength * 255)
};

// m: the moon value (-100..100, positive while waxing); strength: 0..1 shadow strength; the
// moon picture is width x height.
MoonMaskPlan PlanMoonMask(int m, float strength, int width, int height);
