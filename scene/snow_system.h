#pragma once
// Snow: a fixed array of flakes in screen coordinates that fall from above the top edge and fade
// out linearly down to a depth of their own.
#include <array>
#include <cstdint>

class CSurface;

struct SnowFlake {
    const CSurface* image = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t alpha = 0;
    int32_t depth = 0;  // the row at which the flake has faded out
};

class CSnowSystem {
  public:
    static constexpr int kSlots = 40;

    // Seeds the generator, as the flakes' first spawns draw from it.
    CSnowSystem();
    void SetImages(const CSurface* flake0, const CSurface* flake1, const CSurface* flake2);
    void SetSceneSize(int width, int height);

    // Intensity 1 (20 flakes) or 2 (40 flakes, falling three times as fast): clears every slot
    // (the flakes spawn on the first step) and reseeds the generator.
    void SnowStart(int intensity);
    void Stop();
    // Draws the active flakes onto target (null: the back buffer) and advances them.
    void SnowStep(float f, CSurface* target = nullptr);

    int Intensity() const { return intensity_; }
    int ActiveSlots() const { return intensity_ == 2 ? kSlots : intensity_ == 1 ? kSlots / 2 : 0; }
    SnowFlake& Slot(int i) { return slots_[i]; }
    const SnowFlake& Slot(int i) const { return slots_[i]; }

  private:
    void Spawn(SnowFlake& p);

    std::array<SnowFlake, kSlots> slots_{};
    const CSurface* images_[3] = {nullptr, nullptr, nullptr};
    int width_ = 0;
    int height_ = 0;
    int intensity_ = 0;
};
