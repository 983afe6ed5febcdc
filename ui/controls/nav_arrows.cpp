/*
 * Places the four navigation arrows (left, right, up and down, indexes 0..3) around the screen
 * from their cached images. Each arrow is shown only where the day (0..6) or the part (0..3) can
 * still move that way. HitTest checks the shown arrows and reports through setCursor whether the
 * pointer is over one.
 */
#include "ui/controls/nav_arrows.h"

#include <algorithm>
#include <cmath>

#include "graphics/draw.h"
#include "graphics/image_cache.h"

namespace {

int RoundHalf(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

Area ImageArea(const CSurface* image, int x, int y) {
    // A missing picture leaves the arrow without a rectangle: it is never hit.
    if (image == nullptr) return Area{};
    return MakeArea(x, y, image->Width(), image->Height());
}

}  // namespace

NavArrows::NavArrows(const PanelContext& context, int dayIndex, int partIndex) {
    const char* names[4] = {"arrow_left", "arrow_right", "arrow_up", "arrow_down"};
    // Images may be missing from the cache. The width and height lambdas then count them as 0, and
    // that arrow is neither drawn nor hit.
    for (int i = 0; i < 4; ++i) images[i] = ImageCache().GetImage(names[i]);
    const int w = context.screenWidth;
    const int h = context.screenHeight;
    const SkinValues& skin = context.skin;
    auto width = [&](int i) { return images[i] ? images[i]->Width() : 0; };
    auto height = [&](int i) { return images[i] ? images[i]->Height() : 0; };
    // Left and right share one row, centred vertically and then moved Scaled(2) lower. Left sits
    // Scaled(7) from the left edge and right Scaled(4) from the right edge.
    const int leftY = RoundHalf((h - height(0)) / 2.0) + context.Scaled(2);
    rects[0] = ImageArea(images[0], context.Scaled(7), leftY);
    rects[1] = ImageArea(images[1], w - context.Scaled(4) - width(1), leftY);
    const int upX = RoundHalf((w - width(2)) / 2.0);
    // Up sits Scaled(10) below the lite header and down Scaled(7) above the lite footer; both are
    // centred horizontally.
    rects[2] = ImageArea(images[2], upX, context.Scaled(10) + skin.MainHeaderHeightLite);
    rects[3] =
        ImageArea(images[3], upX, h - context.Scaled(7) - skin.MainFooterHeightLite - height(3));
    SetIndexes(dayIndex, partIndex);
}

void NavArrows::SetIndexes(int dayIndex, int partIndex) {
    // Stored clamped, so day 9 shows as 6 and hides the right arrow.
    day = static_cast<uint8_t>(std::clamp(dayIndex, 0, 6));
    partOfDay = static_cast<uint8_t>(std::clamp(partIndex, 0, 3));
}

bool NavArrows::Visible(int arrow) const {
    switch (arrow) {
        case 0:
            // Left hides on day 0 and right on day 6; up hides on part 0 and down on part 3.
            return day > 0;
        case 1:
            return day != 6;
        case 2:
            return partOfDay > 0;
        case 3:
            return partOfDay != 3;
        default:
            return false;
    }
}

void NavArrows::Draw() const {
    for (int i = 0; i < 4; ++i) {
        if (Visible(i) && images[i] != nullptr) {
            ::Draw(*images[i], rects[i].x, rects[i].y, nullptr, opacity);
        }
    }
}

int NavArrows::HitTest(int x, int y) const {
    int hit = kNavNone;
    for (int i = 0; i < 4; ++i) {
        // The loop does not stop at a hit, so where rectangles overlap the later arrow wins. The
        // result is the arrow index plus one.
        if (Visible(i) && rects[i].Contains(x, y)) hit = i + 1;
    }
    // setCursor is told on each test whether the pointer is over a shown arrow.
    if (setCursor) setCursor(hit != kNavNone);
    return hit;
}
