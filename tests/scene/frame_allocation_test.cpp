// A frame of the busiest scene allocates nothing once the images are loaded and the systems run.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "graphics/gfx_engine.h"
#include "graphics/image_cache.h"
#include "offscreen_target.h"
#include "scene/scene.h"
#include "tests/support/temp_env.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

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
    WeekRecords week;
    for (int d = 0; d < 7; ++d)
        for (int p = 0; p < 4; ++p) {
            PeriodRecord& r = week[d].periods[p];
            r.dayIndex = d;
            r.kind = p;
            r.valid = 1;
            r.values.clouds = 3;
            r.values.precipitation = 3;
            r.values.stormRain = 1;
        }
    scene.SetWeek(&week);
    scene.JumpTo(1, 1);
    for (int i = 0; i < 300; ++i) scene.RenderFrame(false);
    ASSERT_NE(scene.State(week[1].periods[1]).cloudA, nullptr);
    EXPECT_EQ(scene.State(week[1].periods[1]).flareAlpha, 255);
    g_counting = true;
    for (int i = 0; i < 200; ++i) scene.RenderFrame(false);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace
