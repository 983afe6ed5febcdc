#pragma once
// Rain: a fixed array of sprites in screen coordinates. Each slot alternates between a streak
// (drawn for one frame hanging from the top edge) and a drop that shows at the streak's lower
// end, fades out over its life and slides down once it is below half strength.
#include <array>
#include <cstdint>

class CSurface;

struct RainParticle {
    const CSurface* image = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    int32_t speed = 0;      // 1..3
    int32_t slideStep = 0;  // 2 or 10
    int32_t alpha = 0;      // 0..255
    int32_t life = 0;       // 20..500
    int32_t progress = 0;
    int32_t spare = 0;
    int32_t state = 0;  // kStreak or kDrop
};

class CRainSystem {
  public:
    static constexpr int kSlots = 80;
    static constexpr int32_t kStreak = 0;
    static constexpr int32_t kDrop = 1;

    // The cached sprites; any of them may be missing.
    void SetImages(const CSurface* streak, const CSurface* drop0, const CSurface* drop1,
                   const CSurface* drop2);
    void SetSceneSize(int width, int height);

    // Intensity 1 (40 slots) or 2 (80 slots): clears every slot and hangs a streak in each well
    // above the screen, so that the first drops appear staggered. Reseeds the generator.
    void RainStart(int intensity);
    // Back to intensity 0: nothing is drawn until the next start.
    void Stop();
    // Draws the active slots onto target (null: the back buffer) and advances them; f is the
    // scene's fade factor.
    void RainStep(float f, CSurface* target = nullptr);

    int Intensity() const { return intensity_; }
    int ActiveSlots() const { return intensity_ == 2 ? kSlots : intensity_ == 1 ? kSlots / 2 : 0; }
    RainParticle& Slot(int i) { return slots_[i]; }
    const RainParticle& Slot(int i) const { return slots_[i]; }

  private:
    void SpawnStreak(RainParticle& p);
    void SpawnDrop(RainParticle& p);

    std::array<RainParticle, kSlots> slots_{};
    const CSurface* streak_ = nullptr;
    const CSurface* drops_[3] = {nullptr, nullptr, nullptr};
    int width_ = 0;
    int height_ = 0;
    int intensity_ = 0;
};
