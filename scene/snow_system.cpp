/*
 * Animates snow in a fixed set of slots. SnowStart sets how many slots are active and empties
 * them. On each SnowStep, a slot with alpha 0 is respawned instead of drawn. Any other flake is
 * drawn, moved, and then given its alpha from how far it has fallen toward its depth.
 */
#include "scene/snow_system.h"

#include "graphics/draw.h"
#include "platform/core/clock.h"
#include "scene/particle_opacity.h"
#include "scene/random_unit.h"

CSnowSystem::CSnowSystem() {
    Srand(TickCount());
}

void CSnowSystem::SetImages(const CSurface* flake0, const CSurface* flake1,
                            const CSurface* flake2) {
    images_[0] = flake0;
    images_[1] = flake1;
    images_[2] = flake2;
}

void CSnowSystem::SetSceneSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void CSnowSystem::SnowStart(int intensity) {
    intensity_ = intensity;
    slots_.fill(SnowFlake{});
    Srand(TickCount());
}

void CSnowSystem::Stop() {
    intensity_ = 0;
}

void CSnowSystem::Spawn(SnowFlake& p) {
    // One fresh random value per property (dx and dy share theirs).
    p.image = images_[static_cast<int>(2 * RandomUnit() + 0.5)];
    // A spawn left at alpha 0 is respawned on the next step without being drawn, which staggers
    // when flakes enter.
    p.alpha = static_cast<int>(RandomUnit() + 0.5) != 0 ? 255 : 0;
    const double r = RandomUnit();
    p.dx = static_cast<int32_t>(2 * (r - 0.5) + 0.5);
    p.dy = static_cast<int32_t>(r + 1.5);
    p.x = static_cast<int32_t>(width_ * RandomUnit() + 0.5);
    p.y = p.image != nullptr ? -p.image->Height() : 0;
    const int half = height_ / 2;
    p.depth = half + static_cast<int32_t>(half * RandomUnit() + 0.5);
    if (intensity_ == 2) p.dy *= 3;
}

void CSnowSystem::SnowStep(float f, CSurface* target) {
    const int count = ActiveSlots();
    for (int i = 0; i < count; ++i) {
        SnowFlake& p = slots_[i];
        if (p.alpha == 0) {
            Spawn(p);
            continue;
        }
        if (p.image != nullptr) Draw(*p.image, p.x, p.y, target, FadedOpacity(p.alpha, f));
        p.x += p.dx;
        p.y += p.dy;
        // Above the top edge the flake keeps its spawn alpha. For example, depth 300 and y 150
        // give 255 - 128 = 127. Past its depth the alpha goes negative, so it becomes 0 and the
        // slot respawns.
        if (p.y >= 0) {
            // A scene too low for a fade depth ends the flake at once.
            const int alpha =
                p.depth > 0 ? 255 - static_cast<int>(p.y * 255.0 / p.depth + 0.5) : -1;
            p.alpha = alpha >= 0 && alpha <= 255 ? alpha : 0;
        }
    }
}
