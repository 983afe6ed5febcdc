// The scene's pure arithmetic: darkening by time of day, cell layout, cloud motion, the moon's
// mask geometry.
#include <gtest/gtest.h>

#include "scene/cloud_motion.h"
#include "scene/moon_mask_plan.h"
#include "scene/period_layout.h"
#include "scene/shading_level.h"

namespace {

constexpr int W = 240;
constexpr int H = 400;

TEST(ShadingLevel, AtRestStandardScheme) {
    struct Case {
        int row;
        float strength;
        int level;
    } cases[] = {
        {1, 1.0f, 0},   {0, 1.0f, 255}, {3, 1.0f, 255}, {3, 0.5f, 128},
        {2, 1.0f, 128}, {2, 0.8f, 102}, {0, 0.0f, 0},   {0, 0.8f, 204},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShadingLevel(0, -c.row * H, W, H, c.strength, false), c.level)
            << "row " << c.row << " strength " << c.strength;
}

TEST(ShadingLevel, AtRestRotatedScheme) {
    // Rows 0 and 3 dark, row 1 half, row 2 bright.
    const int expected[4] = {255, 128, 0, 255};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(ShadingLevel(-3 * W, -row * H, W, H, 1.0f, true), expected[row]) << row;
}

TEST(ShadingLevel, DaySlidePassesThroughTheCycle) {
    // Row 1 (noon): a third of the way to the next day reaches the evening's darkness, the
    // whole way comes back to noon.
    EXPECT_EQ(ShadingLevel(-W / 3, -H, W, H, 1.0f, false),
              ShadingLevel(0, -2 * H, W, H, 1.0f, false));
    EXPECT_EQ(ShadingLevel(-W, -H, W, H, 1.0f, false), 0);
    // A drag beyond the first day does not leave the range.
    const int level = ShadingLevel(30, 0, W, H, 1.0f, false);
    EXPECT_GE(level, 0);
    EXPECT_LE(level, 255);
    EXPECT_EQ(ShadingLevel(0, 0, 0, 0, 1.0f, false), 0);
}

TEST(LayoutPeriod, PositionsFromTheSkinCoefficients) {
    SceneCoefficients c;  // 0, 0.0625, 0.22
    PeriodPositions p;
    LayoutPeriod(p, 2, 1, W, H, true, 60, 50, c);
    EXPECT_EQ(p.celestialX, 2 * W + 90);
    EXPECT_EQ(p.celestialY, H + 175 - 25);
    EXPECT_EQ(p.flareX, 2 * W + 120);
    EXPECT_EQ(p.flareY, H + 200 - 25);
    EXPECT_EQ(p.cloudsTop, 88 + H);

    c.lampOffsetHorz = 0.1;
    c.cloudsVerticalOffset = 0.3;
    PeriodPositions q;
    q.celestialX = -7;
    LayoutPeriod(q, 0, 3, W, H, false, 0, 0, c);
    EXPECT_EQ(q.celestialX, -7);  // untouched without an image
    EXPECT_EQ(q.flareX, 120 - 24);
    EXPECT_EQ(q.cloudsTop, 120 + 3 * H);
}

TEST(CloudMotion, PositionsAtTickZero) {
    // w = 300: k = 480 - 240 = 240, o = -240, cycle 480.
    CloudPositions p = ComputeCloudPositions(300, W, 0, 0, 0);
    ASSERT_TRUE(p.valid);
    EXPECT_EQ(p.xB, -240);
    EXPECT_EQ(p.xA, (240 % 480) - 240);
    // One pixel to the right per tick, wrapping after W + k ticks; day and scroll shift it.
    EXPECT_EQ(ComputeCloudPositions(300, W, 479, 0, 0).xB, W - 1);
    EXPECT_EQ(ComputeCloudPositions(300, W, 480, 0, 0).xB, -240);
    EXPECT_EQ(ComputeCloudPositions(300, W, 0, 3, -3 * W + 10).xB, -230);
}

TEST(CloudMotion, NarrowImageWrapsEarly) {
    // w = 100 < W / 1.6: k = 160 - 240 = -80, cycle 160: B runs from 80 to 239 and restarts.
    CloudPositions p = ComputeCloudPositions(100, W, 0, 0, 0);
    ASSERT_TRUE(p.valid);
    EXPECT_EQ(p.xB, 80);
    EXPECT_EQ(p.xA, 80 + 80);
    EXPECT_EQ(ComputeCloudPositions(100, W, 159, 0, 0).xB, 239);
    EXPECT_EQ(ComputeCloudPositions(100, W, 160, 0, 0).xB, 80);
    // Very large tick counts wrap on unsigned arithmetic.
    EXPECT_EQ(ComputeCloudPositions(100, W, 0xFFFFFFFFu, 0, 0).xB,
              static_cast<int>(0xFFFFFFFFu % 160u) + 80);
    EXPECT_FALSE(ComputeCloudPositions(0, W, 5, 0, 0).valid);
}

TEST(MoonMaskPlan, PhasesAndStrengths) {
    MoonMaskPlan half = PlanMoonMask(50, 0.75f, 100, 100);
    ASSERT_TRUE(half.shaded);
    EXPECT_EQ(half.ellipseWidth, 0);
    EXPECT_EQ(half.halfLeft, 50);
    EXPECT_EQ(half.halfRight, 99);
    EXPECT_EQ(half.unlitBias, 255 - 191);

    MoonMaskPlan waning = PlanMoonMask(-50, 1.0f, 100, 100);
    EXPECT_EQ(waning.halfLeft, 0);
    EXPECT_EQ(waning.halfRight, 50);
    EXPECT_EQ(waning.unlitBias, 0);

    EXPECT_FALSE(PlanMoonMask(100, 1.0f, 100, 100).shaded);
    EXPECT_FALSE(PlanMoonMask(-130, 1.0f, 100, 100).shaded);
    EXPECT_FALSE(PlanMoonMask(30, 0.0f, 100, 100).shaded);
    EXPECT_EQ(PlanMoonMask(30, 0.25f, 100, 100).unlitBias, 191);

    // Crescents cut the ellipse out of the lit half, gibbous moons add it.
    MoonMaskPlan crescent = PlanMoonMask(20, 1.0f, 100, 80);
    EXPECT_EQ(crescent.op, MoonEllipseOp::kErase);
    EXPECT_EQ(crescent.ellipseWidth, 60);
    EXPECT_EQ(crescent.ellipseX, 20);
    EXPECT_EQ(crescent.halfBottom, 79);
    EXPECT_EQ(PlanMoonMask(86, 1.0f, 100, 80).op, MoonEllipseOp::kAdd);
    EXPECT_EQ(PlanMoonMask(-86, 1.0f, 100, 80).op, MoonEllipseOp::kErase);
    EXPECT_EQ(PlanMoonMask(-20, 1.0f, 100, 80).op, MoonEllipseOp::kAdd);
    EXPECT_EQ(PlanMoonMask(0, 1.0f, 100, 80).op, MoonEllipseOp::kErase);
}

}  // namespace
