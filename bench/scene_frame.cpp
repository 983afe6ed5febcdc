// One frame of the busiest scene: heavy clouds, heavy rain with storm, the sun with
// its lens flare, three panels over it, at the default skin's size and at a full-HD skin.
#include <benchmark/benchmark.h>

#include <string>

#include "graphics/draw.h"
#include "graphics/gfx_engine.h"
#include "graphics/image_cache.h"
#include "graphics/present_target.h"
#include "platform/core/install_layout.h"
#include "scene/scene.h"
#include "tests/support/busiest_week.h"

namespace {

class BenchWindow : public PresentTarget {
  public:
    BenchWindow(int w, int h) : w_(w), h_(h) {}
    int ClientWidth() const override { return w_; }
    int ClientHeight() const override { return h_; }
    void PresentPixels(const uint32_t*, int, int, int, int, int, int, int, int, int) override {}

  private:
    int w_, h_;
};

// Stands in for the panels: three translucent bars drawn over the scene.
class BenchHost : public CSceneHost {
  public:
    explicit BenchHost(int w, int h) {
        panel_.Create(w - 10, h / 8, true);
        for (int y = 0; y < panel_.Height(); ++y)
            for (int x = 0; x < panel_.Width(); ++x) {
                panel_.Row(y)[x] = 0x203040;
                panel_.AlphaRow(y)[x] = 160;
            }
        h_ = h;
    }
    void DrawPanels(int alpha) override {
        Draw(panel_, 5, 5, nullptr, alpha);
        Draw(panel_, 5, h_ / 2, nullptr, alpha);
        Draw(panel_, 5, h_ - panel_.Height() - 5, nullptr, alpha);
    }
    void Present() override {}

  private:
    CSurface panel_;
    int h_ = 0;
};

void BusiestSceneFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    BenchWindow window(w, h);
    GfxInit(&window);
    const std::string skin = platform::ProgramLayout().dataFolder + "Skin/";
    ImageCache().SetDefaultSkinFolder(skin);
    ImageCache().SetCurrentSkinFolder(skin);
    BenchHost host(w, h);
    CScene scene(&host);
    scene.SetSceneSize(w, h);
    scene.LoadImages();
    scene.LoadPanorama(3);
    WeekRecords week = testsupport::BusiestWeek();
    scene.SetWeek(&week);
    scene.JumpTo(1, 1);
    // Warm up: clouds fetched, rain started, flare at full strength.
    for (int i = 0; i < 300; ++i) scene.RenderFrame(false);
    for (auto _ : state) {
        scene.RenderFrame(false);
        benchmark::DoNotOptimize(BackBuffer().Row(0)[0]);
    }
}

}  // namespace

BENCHMARK(BusiestSceneFrame)->Args({240, 400})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
