// A frame of the busiest scene allocates nothing once the images are loaded and the systems run.
#include <gtest/gtest.h>

#include "graphics/gfx_engine.h"
#include "graphics/image_cache.h"
#include "offscreen_target.h"
#include "scene/scene.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/busiest_week.h"
#include "tests/support/temp_env.h"

namespace {

// Warms up with 300 frames and then counts allocations over 200 more; whatever the scene builds
// lazily must already exist before counting starts.
TEST(SceneFrame, BusiestFrameAllocatesNothing) {
    testsupport::TempEnv env;
    OffscreenTarget window(240, 400);
    ASSERT_TRUE(GfxInit(&window));
    const std::string skin = std::string(NIMBRELLE_SOURCE_DIR) + "/Skin/";
    ImageCache().SetDefaultSkinFolder(skin);
    ImageCache().SetCurrentSkinFolder(skin);
    CSceneHost host;
    CScene scene(&host);
    scene.SetSceneSize(240, 400);
    scene.LoadImages();
    scene.LoadPanorama(3);
    ASSERT_NE(scene.Panorama(), nullptr);
    ASSERT_NE(scene.Flare().Image(0), nullptr);
    WeekRecords week = testsupport::BusiestWeek();
    scene.SetWeek(&week);
    scene.JumpTo(1, 1);
    // The warm-up frames bring the displayed period to a settled state, with its clouds assigned
    // and the flare at 255, as the two checks below confirm.
    for (int i = 0; i < 300; ++i) scene.RenderFrame(false);
    ASSERT_NE(scene.State(week[1].periods[1]).cloudA, nullptr);
    EXPECT_EQ(scene.State(week[1].periods[1]).flareAlpha, 255);
    // Only allocations made between Start and Stop are counted.
    testsupport::StartCountingAllocations();
    for (int i = 0; i < 200; ++i) scene.RenderFrame(false);
    EXPECT_EQ(testsupport::StopCountingAllocations(), 0);
}

}  // namespace
