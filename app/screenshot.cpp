#include <cstdio>

#include "app/orvella.h"
#include "graphics/gfx_engine.h"

namespace {

constexpr int kScreenshotFrames = 300;

}  // namespace

int COrvella::RunScreenshot(const std::string& path) {
    // The scene as a user sees it after a few seconds at rest: clouds and lens flare faded in
    // (255 frames), the moon turned to its phase (85 frames), the rain and snow under way. The
    // scene counts frames, not time, so the frames run back to back.
    for (int tick = 0; tick < kScreenshotFrames; ++tick) {
        AnimationTick();
        if (tick % 25 == 0) platform::AnimationSleep(1);
    }
    const CSurface& back = BackBuffer();
    if (back.Width() <= 0 || back.Height() <= 0 ||
        !platform::SavePixelsAsPng(back.Row(0), back.Width(), back.Height(), back.Stride() * 4,
                                   path)) {
        std::fprintf(stderr, "Nimbrelle: cannot write the screenshot %s\n", path.c_str());
        return 1;
    }
    return 0;
}
