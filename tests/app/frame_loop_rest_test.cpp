// The frame loop at rest: a picture in which nothing moves is drawn once and then left alone
// until a message may have changed it; a scene with weather in motion keeps drawing.
#include <gtest/gtest.h>

#include "tests/app/main_window_start.h"

namespace {

struct RestCase {
    const char* weather;
    bool rests;
};

class FrameLoopRestTest : public ::testing::TestWithParam<RestCase> {
  protected:
    void TearDown() override { app.Release(); }
    uint32_t Presents() { return app.presentTarget().PresentCount(); }

    testsupport::TempEnv env;
    COrvella app;
};

TEST_P(FrameLoopRestTest, RestsOnlyWhenNothingInViewMoves) {
    ASSERT_TRUE(StartMainWindow(app, env, GetParam().weather));
    app.frameWindow()->Send(WM_SHOW_FRAME, 0, 0);
    ASSERT_TRUE(app.IsAnimating());
    // Long enough for the moon's shading or the sun's flare to fade in completely.
    for (int i = 0; i < 600 && !app.IsResting(); ++i) app.AnimationTick();
    if (!GetParam().rests) {
        EXPECT_FALSE(app.IsResting());
        const uint32_t before = Presents();
        for (int i = 0; i < 10; ++i) app.AnimationTick();
        EXPECT_EQ(Presents(), before + 10);
        return;
    }
    ASSERT_TRUE(app.IsResting());
    EXPECT_TRUE(app.IsAnimating());
    EXPECT_FALSE(app.innerWindow()->HasTimer(kAnimationTimer));
    const uint32_t before = Presents();
    for (int i = 0; i < 50; ++i) app.AnimationTick();
    EXPECT_EQ(Presents(), before);

    // Input wakes it for a frame; then it rests again.
    app.innerWindow()->Send(WM_MOUSEMOVE, 0, MakeLParam(20, 20));
    EXPECT_FALSE(app.IsResting());
    EXPECT_TRUE(app.innerWindow()->HasTimer(kAnimationTimer));
    ASSERT_TRUE(PumpUntil([&] { return Presents() > before; }));
    ASSERT_TRUE(PumpUntil([&] { return app.IsResting(); }));

    // A day change slides and then rests on the new day.
    const int day = app.day();
    app.frameWindow()->Send(WM_KEYDOWN, day < 6 ? VK_RIGHT : VK_LEFT, 0);
    ASSERT_TRUE(PumpUntil([&] { return app.day() != day && app.IsResting(); }, 20000));
    EXPECT_EQ(app.scene().ScrollX(), -app.day() * app.pageWidth());

    // Hidden, the loop neither runs nor rests; shown again, it draws.
    app.HideFrame();
    EXPECT_FALSE(app.IsAnimating());
    const uint32_t hidden = Presents();
    app.ShowFrame();
    ASSERT_TRUE(PumpUntil([&] { return Presents() > hidden; }));
}

INSTANTIATE_TEST_SUITE_P(Weathers, FrameLoopRestTest,
                         ::testing::Values(RestCase{"clear", true}, RestCase{"storm", false}),
                         [](const auto& info) { return std::string(info.param.weather); });

}  // namespace
