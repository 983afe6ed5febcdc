#pragma once
// A window stand-in for the graphics engine: a fixed client size; presented frames are counted
// and the last one kept.
#include <cstdint>
#include <vector>

#include "graphics/gfx_engine.h"
#include "graphics/present_target.h"

class OffscreenTarget : public PresentTarget {
  public:
    OffscreenTarget(int width, int height) : width_(width), height_(height) {}
    int ClientWidth() const override { return width_; }
    int ClientHeight() const override { return height_; }
    void PresentPixels(const uint32_t* pixels, int width, int /*height*/, int stride, int srcX,
                       int srcY, int w, int h, int /*dstX*/, int /*dstY*/) override {
        ++presented;
        last.assign(static_cast<size_t>(w) * h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w && x < width; ++x)
                last[static_cast<size_t>(y) * w + x] = pixels[(srcY + y) * stride + srcX + x];
    }
    int presented = 0;
    std::vector<uint32_t> last;

  private:
    int width_;
    int height_;
};

// A solid surface of the given size, with an opaque alpha plane when withAlpha.
inline void MakeSolid(CSurface& s, int w, int h, uint32_t colour, bool withAlpha) {
    s.Create(w, h, withAlpha);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) s.Row(y)[x] = colour;
        if (withAlpha)
            for (int x = 0; x < w; ++x) s.AlphaRow(y)[x] = 255;
    }
}
