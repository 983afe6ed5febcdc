/*
 * Places six flare sprites along the line from an origin towards the scene's corner (width,
 * height), each one centred at its factor's fraction of the way. Draw then shows them all at one
 * faded opacity.
 */
#include "scene/lens_flare.h"

#include "graphics/draw.h"
#include "scene/particle_opacity.h"

void CLensFlare::SetImages(const std::array<const CSurface*, kElements>& images) {
    images_ = images;
}

void CLensFlare::Place(int ox, int oy, int width, int height) {
    for (int i = 0; i < kElements; ++i) {
        const int w = images_[i] != nullptr ? images_[i]->Width() : 0;
        const int h = images_[i] != nullptr ? images_[i]->Height() : 0;
        const double c = kFactors[i];
        // Example: origin (160, 100), scene 320 wide, factor 0.5, 20-pixel image: x = 160 + 80 -
        // 10 = 230. A missing image counts as size 0.
        positions_[i].x = static_cast<int>(ox + c * (width - ox) - w / 2);
        positions_[i].y = static_cast<int>(oy + c * (height - oy) - h / 2);
    }
}

void CLensFlare::PlaceInitial(int width, int height) {
    // The origin is lifted by height / 16, rounded; a height of 240 lifts it 15.
    Place(width / 2, height / 2 - static_cast<int>(height * 0.0625 + 0.5), width, height);
}

void CLensFlare::Draw(int alpha, float f, CSurface* target) const {
    const int opacity = FadedOpacity(alpha, f);
    if (opacity <= 0) return;
    for (int i = 0; i < kElements; ++i) {
        if (images_[i] != nullptr)
            ::Draw(*images_[i], positions_[i].x, positions_[i].y, target, opacity);
    }
}
