#pragma once
// Software drawing surfaces: a 32-bit colour plane (0x00RRGGBB, top-down rows) and an optional
// 8-bit alpha plane (0 transparent, 255 opaque), not premultiplied.
#include <cstdint>
#include <memory>

#include "graphics/gfx_rect.h"

class CSurfaceMeta;

// A colour plane's memory provided by someone else (one the window shows without copying it):
// release gets it back once the surface lets go of it.
struct PixelStorage {
    uint32_t* pixels = nullptr;
    void (*release)(uint32_t* pixels, void* context) = nullptr;
    void* context = nullptr;
};

// How a surface gives its colour plane back: plain memory is deleted, provided storage goes back
// to its provider.
struct ColourRelease {
    void (*release)(uint32_t*, void*) = nullptr;
    void* context = nullptr;
    void operator()(uint32_t* pixels) const {
        if (release)
            release(pixels, context);
        else
            delete[] pixels;
    }
};

class CSurface {
  public:
    CSurface();
    virtual ~CSurface();
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    // Width or height 0 empties the surface (success). Otherwise both planes are made
    // zero-filled; only when every allocation succeeded is the old content replaced. Negative or
    // oversized dimensions fail and leave the surface as it was.
    virtual bool Create(int width, int height, bool withAlpha);
    // A colour plane only, in the storage given (zero-filled, width x height pixels, rows of
    // width). The storage is the surface's from then on, even when this fails.
    bool CreateOn(int width, int height, const PixelStorage& storage);
    void Release();
    // Colour and alpha to 0 (black, transparent).
    void Clear();
    // No colour plane, or (withAlpha) no alpha plane, or an empty size.
    bool IsIncomplete(bool withAlpha = false) const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Creates dst at this size (alpha plane when this has one) and copies both planes.
    bool CopyTo(CSurface& dst) const;
    // Discards the mask and makes a new one of the surface's size.
    bool CreateMask();
    CSurfaceMeta* Mask() const { return mask_.get(); }

    bool HasColour() const { return colour_ != nullptr; }
    bool HasAlpha() const { return alpha_ != nullptr; }
    uint32_t* Pixels() { return colour_.get(); }
    const uint32_t* Pixels() const { return colour_.get(); }
    uint8_t* AlphaPixels() { return alpha_.get(); }
    const uint8_t* AlphaPixels() const { return alpha_.get(); }
    uint32_t* Row(int y) { return colour_.get() + static_cast<size_t>(y) * stride_; }
    const uint32_t* Row(int y) const { return colour_.get() + static_cast<size_t>(y) * stride_; }
    uint8_t* AlphaRow(int y) { return alpha_.get() + static_cast<size_t>(y) * alphaStride_; }
    const uint8_t* AlphaRow(int y) const {
        return alpha_.get() + static_cast<size_t>(y) * alphaStride_;
    }
    int Stride() const { return stride_; }            // colour stride in pixels (= width)
    int AlphaStride() const { return alphaStride_; }  // bytes, width rounded up to 4
    GfxRect Bounds() const { return {0, 0, width_ - 1, height_ - 1}; }

    // The largest surface made, in pixels: beyond it Create fails instead of exhausting memory.
    static constexpr int64_t kMaxPixels = int64_t(1) << 27;

  protected:
    std::unique_ptr<uint32_t[], ColourRelease> colour_;
    std::unique_ptr<uint8_t[]> alpha_;
    std::unique_ptr<CSurfaceMeta> mask_;
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    int alphaStride_ = 0;
};

// A scratch mask of 32-bit pixels: shapes and text are drawn into it in pure red and the red
// byte of each pixel is read back as coverage. It has no colour or alpha plane of its own.
class CSurfaceMeta : public CSurface {
  public:
    CSurfaceMeta(int width, int height);
    // The 32-bit plane to 0.
    void Clear();
    bool HasPlane() const { return plane_ != nullptr; }
    uint32_t* Plane() { return plane_.get(); }
    const uint32_t* Plane() const { return plane_.get(); }
    int PlaneStride() const { return width_; }
    uint8_t Coverage(int x, int y) const {
        return static_cast<uint8_t>(plane_[static_cast<size_t>(y) * width_ + x] >> 16);
    }
    // The clip region that shape and text drawing into the mask honour (inclusive); none when
    // empty.
    void SetClipRegion(const GfxRect& region) { clip_ = region, hasClip_ = true; }
    void RemoveClipRegion() { hasClip_ = false; }
    const GfxRect* ClipRegion() const { return hasClip_ ? &clip_ : nullptr; }

  private:
    std::unique_ptr<uint32_t[]> plane_;
    GfxRect clip_{};
    bool hasClip_ = false;
};
