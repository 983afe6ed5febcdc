/*
 * Provides an in-memory present target that records what the engine presents, a test base that
 * starts the engine on that target, and helpers that fill a surface and hash it. MemoryTarget
 * starts every pixel at one fixed non-zero value and counts its PresentPixels calls. Checksum
 * hashes each colour row and, if the surface has alpha, each alpha row, but only Width entries of
 * each, so row padding never changes the result.
 */
#pragma once
// A window stand-in for the engine and small helpers for pixel tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/gfx_engine.h"
#include "graphics/present_target.h"
#include "graphics/surface.h"

class MemoryTarget : public PresentTarget {
  public:
    // The pixel count is computed in size_t, so w * h is not formed in int.
    MemoryTarget(int w, int h) : w_(w), h_(h), pixels(size_t(w) * h, 0xDEADBEEF) {}
    int ClientWidth() const override { return w_; }
    int ClientHeight() const override { return h_; }
    void PresentPixels(const uint32_t* src, int, int, int stride, int sx, int sy, int w, int h,
                       int dx, int dy) override {
        ++presents;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Pixels past the target's right or bottom edge are skipped.
                if (dx + x < w_ && dy + y < h_) {
                    pixels[size_t(dy + y) * w_ + dx + x] = src[size_t(sy + y) * stride + sx + x];
                }
            }
        }
    }
    int w_, h_;
    std::vector<uint32_t> pixels;
    int presents = 0;
};

// Initialises the engine with a back buffer of w x h and the full clip.
class GfxTest : public ::testing::Test {
  protected:
    // Tests may call this again to swap in a target of another size. If GfxInit fails, the ASSERT
    // returns early and the blend mode is not reset.
    void Init(int w, int h) {
        target_ = std::make_unique<MemoryTarget>(w, h);
        ASSERT_TRUE(GfxInit(target_.get()));
        SetBlendMode(kBlendNormal);
    }
    void SetUp() override { Init(64, 48); }
    std::unique_ptr<MemoryTarget> target_;
};

// Alpha -1 leaves alpha untouched. Any other value is written only when the surface has an alpha
// plane.
inline void Fill(CSurface& s, uint32_t colour, int alpha = -1) {
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            s.Row(y)[x] = colour;
            if (alpha >= 0 && s.HasAlpha()) s.AlphaRow(y)[x] = uint8_t(alpha);
        }
    }
}

inline uint64_t Fnv(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    // One 64-bit FNV-1a step per byte: xor first, then multiply.
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

inline uint64_t Checksum(const CSurface& s) {
    // 64-bit FNV-1a offset basis. Each colour row adds Width * 4 bytes and each alpha row adds
    // Width bytes.
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < s.Height(); ++y) {
        h = Fnv(h, s.Row(y), size_t(s.Width()) * 4);
        if (s.HasAlpha()) h = Fnv(h, s.AlphaRow(y), size_t(s.Width()));
    }
    return h;
}
