// The composed scene: slides and arrivals, the panorama, the displayed period's clouds, sun,
// lens flare, lightning and precipitation, the moon's phase and the performance probe.
#include "scene/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "common/registry.h"
#include "graphics/gfx_engine.h"
#include "graphics/image_cache.h"
#include "offscreen_target.h"
#include "platform/core/random.h"
#include "platform/gui/image.h"
#include "scene/moon_shading.h"
#include "tests/support/temp_env.h"

namespace {

constexpr int W = 240;
constexpr int H = 400;

// Simulated time: every pause advances the clock by exactly its length.
class FakeHost : public CSceneHost {
  public:
    void DrawPanels(int alpha) override { panelAlphas.push_back(alpha); }
    void Present() override { ++presents; }
    void Sleep(int ms) override { now += static_cast<uint32_t>(ms); }
    uint32_t Milliseconds() override { return now; }
    void DrawNoData(int x, int y) override { noData.push_back({x, y}); }
    uint32_t now = 1000;
    int presents = 0;
    int drag = 0;
    int DragMode() override { return drag; }
    std::vector<int> panelAlphas;
    std::vector<std::pair<int, int>> noData;
};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(GfxInit(&window));
        scene.SetSceneSize(W, H);
        scene.SetShadingStrength(0.0f);
        for (int d = 0; d < 7; ++d) {
            week[d].dayIndex = d;
            for (int p = 0; p < 4; ++p) {
                PeriodRecord& r = week[d].periods[p];
                r.dayIndex = d;
                r.kind = p;
                r.valid = 1;
                r.values.clouds = 1;
                r.values.precipitation = 1;
            }
        }
    }
    PeriodRecord& At(int d, int p) { return week[d].periods[p]; }
    // A panorama whose columns carry their own index (red: high byte, green: low byte).
    std::string WriteColumnPanorama(int width) {
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<size_t>(y) * width + x] = (x >> 8) << 16 | (x & 0xFF) << 8;
        const std::string path = (env.root() / "pano.png").string();
        EXPECT_TRUE(platform::SavePixelsAsPng(pixels.data(), width, H, width * 4, path));
        return path;
    }
    static int ColumnAt(const CSurface& s, int x) {
        const uint32_t p = s.Row(0)[x];
        return static_cast<int>(((p >> 16) & 0xFF) << 8 | ((p >> 8) & 0xFF));
    }

    testsupport::TempEnv env;
    OffscreenTarget window{W, H};
    FakeHost host;
    CScene scene{&host};
    WeekRecords week;
};

// Frames at rest reuse the darkened panorama; each change of what it is made from shows at once.
TEST_F(SceneTest, TheBackgroundAtRestFollowsShadingScrollAndPanorama) {
    const std::string path = WriteColumnPanorama(3 * W);
    ASSERT_TRUE(RegWriteString(HKEY_CURRENT_USER, kProductKey, "PanoramaPath", path));
    scene.LoadPanorama(0);
    scene.JumpTo(0, 3);
    auto frame = [&] {
        scene.RenderFrame(false);
        return BackBuffer().Row(H - 1)[W - 1] & 0xFFFFFFu;
    };
    const uint32_t sharp = frame();
    EXPECT_EQ(frame(), sharp);                            // reused
    EXPECT_EQ(sharp, static_cast<uint32_t>(W - 1) << 8);  // strength 0: column W - 1, undarkened
    scene.SetShadingStrength(1.0f);
    EXPECT_EQ(frame(), 0u);  // row 3 at full strength: black
    scene.SetShadingStrength(0.0f);
    EXPECT_EQ(frame(), sharp);
    scene.JumpTo(6, 3);  // the panorama's right edge
    frame();
    EXPECT_EQ(ColumnAt(BackBuffer(), W - 1), 3 * W - 1);
    scene.JumpTo(0, 3);
    frame();
    scene.LoadPanorama(4);  // loaded again and blurred: shown at once
    frame();
    EXPECT_NE(BackBuffer().Row(H - 1)[W - 1] & 0xFFFFFFu, sharp);
}

TEST_F(SceneTest, SlideFromDayZeroToOneEndsExactlyOneCellOver) {
    const std::string path = WriteColumnPanorama(3 * W);
    ASSERT_TRUE(RegWriteString(HKEY_CURRENT_USER, kProductKey, "PanoramaPath", path));
    scene.LoadPanorama(0);
    ASSERT_NE(scene.Panorama(), nullptr);
    EXPECT_EQ(scene.PanoramaIndex(), 255);
    scene.JumpTo(0, 1);
    scene.RenderFrame(false);
    EXPECT_EQ(ColumnAt(BackBuffer(), 0), 0);

    scene.SetTarget(1, 1);
    scene.SetPending(true, false);
    const uint32_t start = host.now;
    const uint32_t tick = scene.Tick();
    host.panelAlphas.clear();
    scene.Animate();
    EXPECT_EQ(scene.ScrollX(), -W);
    EXPECT_EQ(scene.ScrollY(), -H);
    EXPECT_EQ(scene.Day(), 1);
    EXPECT_FALSE(scene.SlidePending());
    EXPECT_EQ(scene.Tick(), tick + 1);
    EXPECT_EQ(host.now - start, 400u + 200u);
    // The last slide frame (before the arrival) showed the panorama a sixth of its spare width on.
    scene.RenderFrame(false);
    EXPECT_EQ(ColumnAt(BackBuffer(), 0), (3 * W - W) / 6);

    // Panels: full at the first frame, down to 0 at the end of the slide, back to 255 by the
    // end of the arrival, never rising during the slide.
    const std::vector<int>& a = host.panelAlphas;
    ASSERT_GE(a.size(), 60u);
    EXPECT_EQ(a.front(), 255);
    const size_t slideFrames = 40;
    for (size_t i = 1; i <= slideFrames; ++i) EXPECT_LE(a[i], a[i - 1]) << i;
    EXPECT_EQ(a[slideFrames], 0);
    EXPECT_EQ(a[slideFrames + 20], 255);
    EXPECT_EQ(scene.FadeFactor(), 1.0f);
    EXPECT_EQ(scene.PanelAlpha(), 255);
}

TEST_F(SceneTest, ShortDragSnapsBackWithoutArrival) {
    scene.JumpTo(2, 0);
    scene.SetScroll(-2 * W + 20, 0);
    scene.SetPending(true, false);
    scene.Animate();
    EXPECT_EQ(scene.ScrollX(), -2 * W);
    EXPECT_EQ(scene.Day(), 2);
    EXPECT_EQ(host.now - 1000, 400u);
}

TEST_F(SceneTest, NoPanoramaClearsToBlackAndBlurZeroKeepsItSharp) {
    scene.RenderFrame(false);
    EXPECT_EQ(BackBuffer().Row(10)[10], 0u);

    const std::string path = WriteColumnPanorama(3 * W);
    scene.SetLocationKey(std::string(kLocationsKey) + "Oslo");
    ASSERT_TRUE(RegWriteString(HKEY_CURRENT_USER, std::string(kLocationsKey) + "Oslo",
                               "PanoramaPath", path));
    scene.LoadPanorama(0);
    ASSERT_NE(scene.Panorama(), nullptr);
    EXPECT_EQ(ColumnAt(*scene.Panorama(), 37), 37);
    uint32_t blur = 9;
    ASSERT_TRUE(RegReadDword(HKEY_CURRENT_USER, std::string(kLocationsKey) + "Oslo", "PanoramaBlur",
                             &blur));
    EXPECT_EQ(blur, 0u);
    scene.LoadPanorama(3);
    // The blur mixes neighbouring columns (where the green byte wraps).
    EXPECT_NE(ColumnAt(*scene.Panorama(), 256), 256);

    // A missing built-in panorama leaves the scene black but remembers the index.
    ImageCache().SetCurrentSkinFolder(env.root().string());
    ImageCache().SetDefaultSkinFolder(env.root().string());
    scene.SetPanorama(4);
    EXPECT_EQ(scene.PanoramaIndex(), 4);
    EXPECT_EQ(scene.Panorama(), nullptr);
    std::string stored;
    ASSERT_TRUE(RegReadString(HKEY_CURRENT_USER, std::string(kLocationsKey) + "Oslo",
                              "PanoramaPath", &stored));
    EXPECT_EQ(stored, "Panoramas\\Panorama 4.jpg");
}

TEST_F(SceneTest, SunFadesUnderOvercastAndFlareReachesItsMaximum) {
    CSurface sun;
    MakeSolid(sun, 20, 20, 0xFFFF00, true);
    scene.SetWeek(&week);
    scene.JumpTo(0, 1);
    scene.State(At(0, 1)).celestial = &sun;
    scene.SetLensFlareMax(128);
    for (int i = 0; i < 200; ++i) scene.RenderFrame(false);
    EXPECT_EQ(scene.State(At(0, 1)).flareAlpha, 128);
    EXPECT_EQ(scene.State(At(0, 1)).celestialAlpha, 255);
    // Counting the frames exactly.
    scene.SetWeek(&week);
    scene.State(At(0, 1)).celestial = &sun;
    for (int i = 0; i < 127; ++i) scene.RenderFrame(false);
    EXPECT_EQ(scene.State(At(0, 1)).flareAlpha, 127);
    scene.RenderFrame(false);
    EXPECT_EQ(scene.State(At(0, 1)).flareAlpha, 128);

    At(0, 1).values.clouds = 4;
    scene.SetWeek(&week);
    scene.State(At(0, 1)).celestial = &sun;
    for (int i = 0; i < 254; ++i) scene.RenderFrame(false);
    EXPECT_EQ(scene.State(At(0, 1)).celestialAlpha, 1);
    scene.RenderFrame(false);
    EXPECT_EQ(scene.State(At(0, 1)).celestialAlpha, 0);
    EXPECT_EQ(scene.State(At(0, 1)).flareAlpha, 0);
    // Periods that are not displayed keep full strength.
    EXPECT_EQ(scene.State(At(1, 1)).celestialAlpha, 255);

    At(0, 1).values.clouds = 1;
    scene.SetLensFlareMax(0);
    scene.SetWeek(&week);
    for (int i = 0; i < 20; ++i) scene.RenderFrame(false);
    EXPECT_EQ(scene.State(At(0, 1)).flareAlpha, 0);
}

TEST_F(SceneTest, CloudsFadeInAtRestAndGoWithTheirCode) {
    const std::string skin = std::string(NIMBRELLE_SOURCE_DIR) + "/Skin/";
    ImageCache().SetDefaultSkinFolder(skin);
    ImageCache().SetCurrentSkinFolder(skin);
    At(0, 1).values.clouds = 2;
    scene.SetWeek(&week);
    scene.JumpTo(0, 1);
    for (int i = 0; i < 10; ++i) scene.RenderFrame(false);
    ScenePeriodState& s = scene.State(At(0, 1));
    ASSERT_NE(s.cloudA, nullptr);
    EXPECT_EQ(s.cloudA, s.cloudB);
    EXPECT_EQ(s.cloudsAlpha, 10);
    const int w = s.cloudA->Width();
    const int k = static_cast<int>(1.6 * w - W);
    EXPECT_EQ(s.cloudBX, -k);

    // Dragging half a cell: the counter stands still and the tick advances.
    scene.SetScroll(-W / 2, -H);
    host.drag = 1;
    scene.Animate();
    EXPECT_EQ(scene.FadeFactor(), 0.5f);
    EXPECT_EQ(scene.PanelAlpha(), 128);
    EXPECT_EQ(s.cloudsAlpha, 10);
    host.drag = 0;

    // Another period on display resets this one's counter.
    scene.JumpTo(1, 1);
    scene.RenderFrame(false);
    EXPECT_EQ(s.cloudsAlpha, 0);

    // Under a code without clouds the images are let go.
    scene.JumpTo(0, 1);
    At(0, 1).values.clouds = 1;
    scene.RenderFrame(false);
    EXPECT_EQ(s.cloudA, nullptr);
    EXPECT_EQ(s.cloudB, nullptr);
}

// Nothing drawn after the panorama's darkening is darkened: night clouds are as bright as noon's.
TEST_F(SceneTest, CloudsAreNotDarkenedByTheTimeOfDay) {
    const std::string skin = std::string(NIMBRELLE_SOURCE_DIR) + "/Skin/";
    ImageCache().SetDefaultSkinFolder(skin);
    ImageCache().SetCurrentSkinFolder(skin);
    scene.SetShadingStrength(1.0f);
    scene.SetLensFlareMax(0);
    auto brightest = [&](int period) {
        At(0, period).values.clouds = 3;
        scene.SetWeek(&week);
        scene.JumpTo(0, period);
        for (int i = 0; i < 256; ++i) scene.RenderFrame(false);
        uint32_t top = 0;
        const CSurface& back = BackBuffer();
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) top = std::max(top, (back.Row(y)[x] >> 8) & 0xFF);
        return static_cast<int>(top);
    };
    // No LoadImages: no sun or moon in the picture, only the clouds over black.
    const int noon = brightest(1);  // darkening level 0
    EXPECT_GT(noon, 150);
    EXPECT_EQ(brightest(3), noon);  // level 255
}

// Each cell is drawn whole in day and period order: during a slide the next day's sun lies over
// the displayed period's clouds.
TEST_F(SceneTest, CellsAreDrawnWholeInDayAndPeriodOrder) {
    CSurface sun, clouds;
    MakeSolid(sun, 20, 20, 0xFFFF00, true);
    MakeSolid(clouds, 3 * W, H, 0x0000FF, true);
    At(0, 1).values.clouds = 3;
    scene.SetLensFlareMax(0);
    scene.SetWeek(&week);
    scene.JumpTo(0, 1);
    ScenePeriodState& shown = scene.State(At(0, 1));
    shown.cloudA = shown.cloudB = &clouds;
    shown.cloudsAlpha = 255;
    ScenePeriodState& next = scene.State(At(1, 1));
    next.celestial = &sun;
    next.positions.celestialX = W + 10;  // near its cell's left edge, in view half way over
    next.positions.celestialY = H + (H - 20) / 2;
    // Half way to day 1 by a drag.
    scene.SetScroll(-W / 2, -H);
    host.drag = 1;
    scene.Animate();
    host.drag = 0;
    const int sx = next.positions.celestialX - W / 2 + 10;
    const int sy = next.positions.celestialY - H + 10;
    ASSERT_TRUE(sx >= 0 && sx < W && sy >= 0 && sy < H);
    EXPECT_EQ(BackBuffer().Row(sy)[sx] & 0xFFFFFFu, 0xFFFF00u);
    shown.cloudA = shown.cloudB = nullptr;
}

// After a slide and after a jump the flare stands where the displayed sun's cell puts it, not
// where the slide's last frame left it.
TEST_F(SceneTest, FlareIsPlacedForTheNewCellAfterASlideAndAJump) {
    std::vector<CSurface> images(CLensFlare::kElements);
    std::array<const CSurface*, CLensFlare::kElements> pointers{};
    for (int i = 0; i < CLensFlare::kElements; ++i) {
        MakeSolid(images[i], 10 + 4 * i, 8 + 2 * i, 0xFFFFFF, true);
        pointers[i] = &images[i];
    }
    scene.Flare().SetImages(pointers);
    CLensFlare atRest;
    atRest.SetImages(pointers);
    atRest.PlaceInitial(W, H);
    auto expectAtRest = [&](const char* when) {
        for (int i = 0; i < CLensFlare::kElements; ++i) {
            EXPECT_EQ(scene.Flare().ElementPosition(i).x, atRest.ElementPosition(i).x) << when << i;
            EXPECT_EQ(scene.Flare().ElementPosition(i).y, atRest.ElementPosition(i).y) << when << i;
        }
    };
    scene.SetWeek(&week);
    scene.JumpTo(0, 1);
    scene.RenderFrame(false);
    scene.SetTarget(1, 1);
    scene.SetPending(true, false);
    scene.Animate();
    ASSERT_EQ(scene.Day(), 1);
    expectAtRest("after the slide, element ");
    scene.RenderFrame(false);
    expectAtRest("at rest, element ");
    // A jump from a cell placed mid-drag.
    scene.SetScroll(-W - W / 3, -H);
    host.drag = 1;
    scene.Animate();
    host.drag = 0;
    scene.JumpTo(4, 2);
    expectAtRest("after the jump, element ");
}

TEST_F(SceneTest, NoLightningWithoutRainCode) {
    At(0, 0).values.stormRain = 1;
    scene.SetWeek(&week);
    scene.JumpTo(0, 0);
    Srand(1);
    for (int i = 0; i < 1000; ++i) {
        scene.RenderFrame(false);
        ASSERT_EQ(BackBuffer().Row(0)[0], 0u) << i;
    }
    At(0, 0).values.precipitation = 3;
    int flashes = 0;
    for (int i = 0; i < 1000; ++i) {
        scene.RenderFrame(false);
        if (BackBuffer().Row(0)[0] == 0x404040u) ++flashes;
    }
    EXPECT_GT(flashes, 2);
    EXPECT_LT(flashes, 50);
}

TEST_F(SceneTest, PrecipitationFollowsTheDisplayedPeriod) {
    At(0, 0).values.precipitation = 3;
    At(0, 1).values.precipitation = 2;
    At(0, 2).values.precipitation = 5;
    At(0, 3).values.precipitation = 4;
    At(1, 0).values.precipitation = 1;
    scene.SetWeek(&week);
    struct Case {
        int day, period, rain, snow;
    } cases[] = {{0, 0, 2, 0}, {0, 1, 1, 0}, {0, 2, 0, 2},
                 {0, 3, 0, 1}, {1, 0, 0, 0}, {0, 0, 2, 0}};
    for (const Case& c : cases) {
        scene.JumpTo(c.day, c.period);
        scene.RenderFrame(false);
        EXPECT_EQ(scene.Rain().Intensity(), c.rain) << c.day << "/" << c.period;
        EXPECT_EQ(scene.Snow().Intensity(), c.snow) << c.day << "/" << c.period;
    }
}

TEST_F(SceneTest, PeriodWithoutForecastDrawsTheNoDataIndicator) {
    At(3, 2).valid = 0;
    scene.SetWeek(&week);
    scene.JumpTo(3, 2);
    scene.RenderFrame(false);
    ASSERT_EQ(host.noData.size(), 1u);
    EXPECT_EQ(host.noData[0], std::make_pair(0, 0));
}

TEST_F(SceneTest, ShadedMoonCrossFadesFromThePlainMoon) {
    CSurface moon;
    MakeSolid(moon, 40, 40, 0xFFFFFF, true);
    week[0].moonPercentage = 50;
    scene.SetWeek(&week);
    scene.JumpTo(0, 0);
    scene.State(At(0, 0)).celestial = &moon;
    scene.SetMoonShading(1.0f);
    scene.ShadeDisplayedMoon();
    ScenePeriodState& s = scene.State(At(0, 0));
    ASSERT_NE(s.shadedMoon, nullptr);
    EXPECT_EQ(s.crossFade, 255);
    scene.RenderFrame(false);
    EXPECT_EQ(s.crossFade, 252);
    for (int i = 0; i < 84; ++i) scene.RenderFrame(false);
    EXPECT_EQ(s.crossFade, 0);
    // Sun periods are never shaded.
    scene.ShadeMoon(At(0, 1), 50);
    EXPECT_EQ(scene.State(At(0, 1)).shadedMoon, nullptr);
    scene.ResetMoons();
    EXPECT_EQ(s.shadedMoon, nullptr);
}

TEST_F(SceneTest, MoonPhaseMasks) {
    CSurface moon;
    MakeSolid(moon, 80, 80, 0xFFFFFF, true);
    auto right = MakeShadedMoon(moon, 50, 1.0f);
    ASSERT_NE(right, nullptr);
    // The soft terminator's blur reaches a little into the lit part.
    EXPECT_GE(right->AlphaRow(40)[60], 245);
    EXPECT_EQ(right->AlphaRow(40)[10], 0);
    auto left = MakeShadedMoon(moon, -50, 1.0f);
    ASSERT_NE(left, nullptr);
    EXPECT_GE(left->AlphaRow(40)[10], 245);
    EXPECT_EQ(left->AlphaRow(40)[60], 0);
    EXPECT_EQ(MakeShadedMoon(moon, 100, 1.0f), nullptr);
    EXPECT_EQ(MakeShadedMoon(moon, 30, 0.0f), nullptr);
    auto soft = MakeShadedMoon(moon, 50, 0.25f);
    ASSERT_NE(soft, nullptr);
    EXPECT_EQ(soft->AlphaRow(40)[10], 191);
    EXPECT_GE(soft->AlphaRow(40)[60], 245);
    // A waning crescent (6 December 2026, m = -86) is lit on the left only.
    auto crescent = MakeShadedMoon(moon, -86, 1.0f);
    ASSERT_NE(crescent, nullptr);
    EXPECT_GT(crescent->AlphaRow(40)[2], 0);
    EXPECT_EQ(crescent->AlphaRow(40)[30], 0);
    EXPECT_EQ(crescent->AlphaRow(40)[70], 0);
    // The colour stays the moon's own.
    EXPECT_EQ(crescent->Row(40)[30], 0xFFFFFFu);
}

TEST_F(SceneTest, PerfIndexIsMeasuredOnceAndStored) {
    EXPECT_EQ(scene.MeasurePerfIndex(false), 100u);
    uint32_t stored = 0;
    ASSERT_TRUE(RegReadDword(HKEY_CURRENT_USER, kProductKey, "PerfIndex", &stored));
    EXPECT_EQ(stored, 100u);
    const uint32_t before = host.now;
    EXPECT_EQ(scene.MeasurePerfIndex(false), 100u);
    EXPECT_EQ(host.now, before);
    scene.MeasurePerfIndex(true);
    EXPECT_EQ(host.now, before + 1000);
}

TEST_F(SceneTest, FadeToBlackEndsBlack) {
    const std::string path = WriteColumnPanorama(3 * W);
    ASSERT_TRUE(RegWriteString(HKEY_CURRENT_USER, kProductKey, "PanoramaPath", path));
    scene.LoadPanorama(0);
    scene.JumpTo(0, 1);
    scene.RenderFrame(false);
    ASSERT_NE(BackBuffer().Row(0)[100], 0u);
    scene.FadeToBlack();
    EXPECT_EQ(BackBuffer().Row(0)[100], 0u);
    EXPECT_EQ(host.presents, 20);
    scene.RenderFrame(false);
    scene.FadeFromBlack();
    EXPECT_EQ(ColumnAt(BackBuffer(), 100), 100);
}

}  // namespace
