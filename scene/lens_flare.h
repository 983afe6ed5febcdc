#pragma once
// The lens flare: six elements placed along the line from the sun's centre towards the lower
// right corner of the screen, each at its own fraction of the way.
#include <array>

class CSurface;

class CLensFlare {
  public:
    static constexpr int kElements = 6;
    static constexpr double kFactors[kElements] = {0.3, 0.33, 0.28, 0.7, 0.8, 0.5};

    struct Position {
        int x = 0;
        int y = 0;
    };

    // The element images "lens_flare_0" .. "lens_flare_5"; any may be missing.
    void SetImages(const std::array<const CSurface*, kElements>& images);
    // Places the elements for the origin (ox, oy) on a scene of width x height.
    void Place(int ox, int oy, int width, int height);
    // The resting layout before any sun has been seen: from the middle of the screen, slightly up.
    void PlaceInitial(int width, int height);
    // Draws every element that has an image at opacity alpha (scaled by f during a slide).
    void Draw(int alpha, float f, CSurface* target = nullptr) const;

    const Position& ElementPosition(int i) const { return positions_[i]; }
    const CSurface* Image(int i) const { return images_[i]; }

  private:
    std::array<const CSurface*, kElements> images_{};
    std::array<Position, kElements> positions_{};
};
