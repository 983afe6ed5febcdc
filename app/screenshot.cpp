#include <cstdio>

#include "app/orvella.h"

int COrvella::RunScreenshot(const std::string& path) {
    // About one second of the frame loop, as a shown window would draw it.
    for (int tick = 0; tick < 50; ++tick) {
        AnimationTick();
        platform::AnimationSleep(kAnimationPeriodMs);
    }
    if (backBuffer_.empty() || !platform::SavePixelsAsPng(backBuffer_.data(), pageWidth_,
                                                          pageHeight_, pageWidth_ * 4, path)) {
        std::fprintf(stderr, "Nimbrelle: cannot write the screenshot %s\n", path.c_str());
        return 1;
    }
    return 0;
}
