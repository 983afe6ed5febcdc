/*
 * Runs rain as a fixed array of slots. RainStart seeds them and RainStep draws and advances the
 * active ones, switching each between streak and drop through SpawnDrop and SpawnStreak. Images
 * and scene size must be set before RainStart, because the starting positions use them.
 */
#include "scene/rain_system.h"

#include "graphics/draw.h"
#include "platform/core/clock.h"
#include "scene/particle_opacity.h"
#include "scene/random_unit.h"

void CRainSystem::SetImages(const CSurface* streak, const CSurface* drop0, const CSurface* drop1,
                            const CSurface* drop2) {
    streak_ = streak;
    drops_[0] = drop0;
    drops_[1] = drop1;
    drops_[2] = drop2;
}

void CRainSystem::SetSceneSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void CRainSystem::RainStart(int intensity) {
    intensity_ = intensity;
    // The filled slots are streaks with alpha 0, so the first RainStep turns each one straight
    // into a drop at its streak's lower end. That end lies above the screen, so a slot first shows
    // only once this unseen drop's random life runs out.
    slots_.fill(RainParticle{});
    if (streak_ != nullptr) {
        const int h = streak_->Height();
        for (RainParticle& p : slots_) {
            p.image = streak_;
            p.x = static_cast<int32_t>(width_ * RandomUnit() + 0.5);
            // Example: scene height 240 and streak height 40 put y between -358 and -398, fully
            // above the top edge.
            p.y = static_cast<int32_t>(1.5 - h * RandomUnit() - 1.5 * height_);
        }
    }
    // The reseed from the tick count happens only after the positions above are drawn, so those
    // positions still come from the earlier sequence.
    Srand(TickCount());
}

void CRainSystem::Stop() {
    intensity_ = 0;
}

void CRainSystem::SpawnStreak(RainParticle& p) {
    p.image = streak_;
    p.alpha = 255;
    p.x = static_cast<int32_t>(width_ * RandomUnit() + 0.5);
    const int h = streak_ != nullptr ? streak_->Height() : 0;
    // y lies between 1.5 - h and 1.5, truncated, so a fresh streak hangs from the top edge.
    p.y = static_cast<int32_t>(1.5 - h * RandomUnit());
}

void CRainSystem::SpawnDrop(RainParticle& p) {
    if (p.image != nullptr) {
        // This moves from the old image's top-left corner to its bottom centre. The new drop is
        // then placed so that its own bottom centre lands on that point.
        p.x += p.image->Width() / 2;
        p.y += p.image->Height();
    }
    // round(2r) gives 0, 1 or 2; 0 and 2 are each half as likely as 1.
    const int n = static_cast<int>(2 * RandomUnit() + 0.5);
    p.image = drops_[n];
    if (p.image != nullptr) {
        p.x -= p.image->Width() / 2;
        p.y -= p.image->Height();
    }
    p.alpha = 255;
    // round(r) is 0 or 1 about equally often, giving a slide of 10 or 2 pixels.
    p.slideStep = static_cast<int>(RandomUnit() + 0.5) != 0 ? 2 : 10;
    // 2r + 1.5 truncates to 1 for r < 0.25, to 2 up to 0.75, and to 3 above that.
    p.speed = static_cast<int32_t>(2 * RandomUnit() + 1.5);
    p.progress = 0;
    p.life = static_cast<int32_t>(480 * RandomUnit() + 20.5);
}

void CRainSystem::RainStep(float f, CSurface* target) {
    // Only the first 40 or 80 slots advance; after Stop the count is 0 and nothing is drawn.
    const int count = ActiveSlots();
    for (int i = 0; i < count; ++i) {
        RainParticle& p = slots_[i];
        if (p.state == kStreak) {
            // A streak is drawn once; zeroing its alpha makes the next step turn it into a drop.
            if (p.alpha != 0) {
                if (p.image != nullptr) Draw(*p.image, p.x, p.y, target, FadedOpacity(p.alpha, f));
                p.alpha = 0;
            } else {
                p.state = kDrop;
                SpawnDrop(p);
            }
            continue;
        }
        if (p.alpha != 0) {
            if (p.image != nullptr) Draw(*p.image, p.x, p.y, target, FadedOpacity(p.alpha, f));
            if (p.alpha < 128) p.y += p.slideStep;
            p.progress += p.speed;
            // Example: life 100, speed 2, after 10 steps progress is 20, faded 51 and alpha 204;
            // at step 50 the alpha reaches 0 and the slot becomes a streak again.
            const double faded = p.life > 0 ? p.progress * 255.0 / p.life : 256.0;
            // A quotient just under 256 would round to an alpha of -1; it counts as gone.
            const int alpha = faded < 256.0 ? 255 - static_cast<int>(faded + 0.5) : 0;
            p.alpha = alpha > 0 ? alpha : 0;
        } else {
            p.state = kStreak;
            SpawnStreak(p);
        }
    }
}
