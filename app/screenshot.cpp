#include <cstdio>

#include "app/orvella.h"
#include "graphics/gfx_engine.h"

int COrvella::RunScreenshot(const std::string& path) {
    // About one second of the frame loop, as a shown window would draw it.
    for (int tick = 0; tick < 50; ++tick) {
        AnimationTick();
        platform::AnimationSleep(kAnimationPeriodMs);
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
