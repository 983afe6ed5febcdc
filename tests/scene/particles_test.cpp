// Rain and snow: slot counts, the drop's life cycle, spawning without a streak image, fading
// during a slide.
#include <gtest/gtest.h>

#include "graphics/gfx_engine.h"
#include "offscreen_target.h"
#include "platform/core/random.h"
#include "scene/rain_system.h"
#include "scene/snow_system.h"

namespace {

// A 240×400 scene with solid white, opaque images: a 2×30 streak, a 6×8 drop used for all three
// drop images, and a 4×4 flake used for all three flake images.
class Particles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The engine is set up first because the systems draw into its back buffer.
        ASSERT_TRUE(GfxInit(&window));
        MakeSolid(streak, 2, 30, 0xFFFFFF, true);
        MakeSolid(drop, 6, 8, 0xFFFFFF, true);
        MakeSolid(flake, 4, 4, 0xFFFFFF, true);
        rain.SetSceneSize(240, 400);
        rain.SetImages(&streak, &drop, &drop, &drop);
        snow.SetSceneSize(240, 400);
        snow.SetImages(&flake, &flake, &flake);
    }
    OffscreenTarget window{240, 400};
    CSurface streak, drop, flake;
    CRainSystem rain;
    CSnowSystem snow;
};

TEST_F(Particles, RainIntensityDecidesTheSlots) {
    // Intensity 2 activates 80 slots; every slot, active or not, starts as a streak at a column
    // from 0 to 240.
    rain.RainStart(2);
    EXPECT_EQ(rain.ActiveSlots(), 80);
    for (int i = 0; i < CRainSystem::kSlots; ++i) {
        const RainParticle& p = rain.Slot(i);
        EXPECT_EQ(p.image, &streak);
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 240);
        // Well above the screen: y = trunc(1.5 - 30 r' - 1.5 H).
        EXPECT_LE(p.y, -598);
        EXPECT_GE(p.y, -628);
    }
    // Restarting at a lower intensity shrinks the active count to 40.
    rain.RainStart(1);
    EXPECT_EQ(rain.ActiveSlots(), 40);
    // One step turns the 40 active streaks into drops and leaves the rest alone.
    rain.RainStep(1.0f);
    for (int i = 0; i < 80; ++i)
        EXPECT_EQ(rain.Slot(i).state, i < 40 ? CRainSystem::kDrop : CRainSystem::kStreak) << i;
    rain.Stop();
    EXPECT_EQ(rain.ActiveSlots(), 0);
}

TEST_F(Particles, DropWithLife20AndSpeed3IsGoneAfter7Steps) {
    rain.RainStart(1);
    RainParticle& p = rain.Slot(0);
    p = RainParticle{};
    p.image = &drop;
    p.state = CRainSystem::kDrop;
    p.alpha = 255;
    p.life = 20;
    p.speed = 3;
    p.slideStep = 10;
    p.x = 100;
    p.y = 100;
    // The expected alpha is 255 − round(255·progress / 20), with progress rising by the speed of
    // 3: 3 gives 217, 6 gives 178 (76.5 rounds up), 18 gives 25, and 21 goes past the life, so it
    // is held at 0.
    const int expected[7] = {217, 178, 140, 102, 64, 25, 0};
    for (int step = 0; step < 7; ++step) {
        rain.RainStep(1.0f);
        EXPECT_EQ(p.alpha, expected[step]) << step;
    }
    // It slid only while below half strength: after the steps that began at 102, 64 and 25.
    EXPECT_EQ(p.y, 130);
    EXPECT_EQ(p.state, CRainSystem::kDrop);
    // The next step hangs a fresh streak from the top edge.
    rain.RainStep(1.0f);
    EXPECT_EQ(p.state, CRainSystem::kStreak);
    EXPECT_EQ(p.alpha, 255);
    // The fresh streak hangs with its lower part in view: y runs from 1 − 30 to 1 for the 30-pixel
    // streak.
    EXPECT_LE(p.y, 1);
    EXPECT_GE(p.y, 1 - 30);
}

TEST_F(Particles, DropAtLifeEdgeNeverGoesNegative) {
    // progress * 255 / life = 255.5 would round to an alpha of -1.
    rain.RainStart(1);
    RainParticle& p = rain.Slot(0);
    p = RainParticle{};
    p.image = &drop;
    p.state = CRainSystem::kDrop;
    p.alpha = 10;
    p.life = 510;
    p.progress = 510;
    p.speed = 1;
    rain.RainStep(1.0f);
    EXPECT_EQ(p.alpha, 0);
}

TEST_F(Particles, WithoutStreakImageDropsSpawnFromTheCorner) {
    // With no streak image, no slot gets an image until the first step turns it straight into a
    // drop.
    rain.SetImages(nullptr, &drop, &drop, &drop);
    rain.RainStart(2);
    for (int i = 0; i < 80; ++i) EXPECT_EQ(rain.Slot(i).image, nullptr);
    rain.RainStep(1.0f);
    for (int i = 0; i < 80; ++i) {
        EXPECT_EQ(rain.Slot(i).image, &drop);
        // x = −3 and y = −8 place the 6×8 drop half its width left of, and its full height above,
        // the corner.
        EXPECT_EQ(rain.Slot(i).x, -3);
        EXPECT_EQ(rain.Slot(i).y, -8);
        EXPECT_EQ(rain.Slot(i).alpha, 255);
        EXPECT_GE(rain.Slot(i).life, 20);
        EXPECT_LE(rain.Slot(i).life, 500);
        EXPECT_GE(rain.Slot(i).speed, 1);
        EXPECT_LE(rain.Slot(i).speed, 3);
        EXPECT_TRUE(rain.Slot(i).slideStep == 2 || rain.Slot(i).slideStep == 10);
    }
}

TEST_F(Particles, StreakIsDrawnForOneFrame) {
    // The buffer is cleared so that the white pixel can only come from this streak.
    ClearBackBuffer();
    rain.RainStart(1);
    RainParticle& p = rain.Slot(0);
    p = RainParticle{};
    p.image = &streak;
    p.alpha = 255;
    p.x = 10;
    p.y = 0;
    rain.RainStep(1.0f);
    // Row 5, column 10 lies inside the 2×30 streak drawn at (10, 0); its alpha drops to 0 right
    // after that one frame.
    EXPECT_EQ(BackBuffer().Row(5)[10], 0xFFFFFFu);
    EXPECT_EQ(p.alpha, 0);
    EXPECT_EQ(p.state, CRainSystem::kStreak);
    // Then the drop shows at the streak's lower end.
    rain.RainStep(1.0f);
    EXPECT_EQ(p.state, CRainSystem::kDrop);
    // The drop is centred under the streak, 10 + 2/2 − 6/2, with its bottom at the streak's lower
    // end, 30 − 8.
    EXPECT_EQ(p.x, 10 + 1 - 3);
    EXPECT_EQ(p.y, 30 - 8);
}

TEST_F(Particles, HeavySnowDoublesFlakesAndTriplesFall) {
    // The same seed is set before the start and before the steps, so the run repeats exactly; at
    // intensity 1 only 20 of the 40 slots get an image.
    Srand(7);
    snow.SnowStart(1);
    EXPECT_EQ(snow.ActiveSlots(), 20);
    Srand(7);
    for (int step = 0; step < 6; ++step) snow.SnowStep(1.0f);
    int lightVisible = 0;
    for (int i = 0; i < 40; ++i) {
        const SnowFlake& f = snow.Slot(i);
        if (i >= 20) {
            EXPECT_EQ(f.image, nullptr);
            continue;
        }
        if (f.alpha != 0) ++lightVisible;
        EXPECT_TRUE(f.dy == 1 || f.dy == 2) << f.dy;
    }
    EXPECT_GT(lightVisible, 0);
    // Heavy snow fills all 40 slots, and the fall per step is three times the light values (3 or 6
    // instead of 1 or 2).
    snow.SnowStart(2);
    EXPECT_EQ(snow.ActiveSlots(), 40);
    for (int step = 0; step < 6; ++step) snow.SnowStep(1.0f);
    for (int i = 0; i < 40; ++i) {
        const SnowFlake& f = snow.Slot(i);
        ASSERT_NE(f.image, nullptr);
        EXPECT_TRUE(f.dy == 3 || f.dy == 6) << f.dy;
        EXPECT_TRUE(f.dx == 0 || f.dx == 1);
        EXPECT_GE(f.depth, 200);
        EXPECT_LE(f.depth, 400);
    }
}

TEST_F(Particles, FlakeFadesBelowTheTopEdge) {
    snow.SnowStart(1);
    SnowFlake& f = snow.Slot(0);
    // The flake starts at y = −3 and falls 2 per step, so the first step leaves it at −1, still
    // above the top edge, and the second brings it to 1.
    f = SnowFlake{&flake, 50, -3, 0, 2, 255, 200};
    snow.SnowStep(1.0f);
    EXPECT_EQ(f.y, -1);
    EXPECT_EQ(f.alpha, 255);  // still above the edge
    snow.SnowStep(1.0f);
    EXPECT_EQ(f.alpha, 254);  // y = 1: 255 - trunc(255 / 200 + 0.5)
    f.y = 199;
    // 199 + 2 reaches past the depth of 200, so the flake is fully faded.
    snow.SnowStep(1.0f);
    EXPECT_EQ(f.alpha, 0);  // at its depth
}

TEST_F(Particles, FlakeAtHalfFadeIsDrawnAt128) {
    ClearBackBuffer();
    snow.SnowStart(1);
    SnowFlake& f = snow.Slot(0);
    // A half step halves the drawing alpha to 128, so the white flake over the cleared black shows
    // as 0x80 in each channel at (21, 21), inside the 4×4 flake.
    f = SnowFlake{&flake, 20, 20, 0, 1, 255, 300};
    snow.SnowStep(0.5f);
    EXPECT_EQ(BackBuffer().Row(21)[21], 0x808080u);
    EXPECT_EQ(f.alpha, 255 - 18);  // y = 21 of a depth of 300
}

}  // namespace
