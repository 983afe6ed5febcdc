/*
 * Allocates, empties, clears and copies the planes of CSurface and the 32-bit scratch plane of
 * CSurfaceMeta. Create builds its new planes in local owners and moves them into the members only
 * after every allocation succeeded, so a failed call keeps the old content. Release drops
 * everything, the mask included. CopyTo lets Create size the destination and then copies both
 * planes byte for byte. CreateMask makes a CSurfaceMeta of the surface's size, whose constructor
 * leaves the size at zero when its plane cannot be made.
 */
#include "graphics/surface.h"

#include <cstring>
#include <new>

namespace {

// The product is taken in 64 bits so it cannot overflow int: 20000 x 20000 = 400,000,000 passes
// 2^27 = 134,217,728 and fails.
bool SizeAllowed(int width, int height) {
    return width > 0 && height > 0 && int64_t(width) * height <= CSurface::kMaxPixels;
}

}  // namespace

CSurface::CSurface() = default;

CSurface::~CSurface() {
    Release();
}

bool CSurface::Create(int width, int height, bool withAlpha) {
    // Tested before SizeAllowed, which rejects zero; negative sizes still reach it and fail.
    if (width == 0 || height == 0) {
        Release();
        return true;
    }
    if (!SizeAllowed(width, height)) return false;
    const size_t pixels = size_t(width) * size_t(height);
    // Alpha rows are padded to a multiple of four bytes: width 5 gives 8, width 8 stays 8.
    const int alphaStride = (width + 3) & ~3;
    // The parentheses zero-fill; nothrow turns a failed allocation into false, and the default
    // ColourRelease deletes with delete[].
    std::unique_ptr<uint32_t[], ColourRelease> colour(new (std::nothrow) uint32_t[pixels]());
    if (!colour) return false;
    std::unique_ptr<uint8_t[]> alpha;
    if (withAlpha) {
        alpha.reset(new (std::nothrow) uint8_t[size_t(alphaStride) * size_t(height)]());
        if (!alpha) return false;
    }
    // Only now is the old content dropped, so a failed alpha allocation leaves the surface as it
    // was.
    Release();
    colour_ = std::move(colour);
    alpha_ = std::move(alpha);
    width_ = width;
    height_ = height;
    stride_ = width;
    alphaStride_ = alphaStride;
    return true;
}

bool CSurface::CreateOn(int width, int height, const PixelStorage& storage) {
    // Ownership is taken before the checks, so a non-null storage is handed back through its
    // release function even when this fails.
    std::unique_ptr<uint32_t[], ColourRelease> colour(storage.pixels,
                                                      {storage.release, storage.context});
    if (!colour || width <= 0 || height <= 0 || !SizeAllowed(width, height)) return false;
    Release();
    colour_ = std::move(colour);
    width_ = width;
    height_ = height;
    stride_ = width;
    alphaStride_ = (width + 3) & ~3;
    return true;
}

void CSurface::Release() {
    // The mask goes too, so a surface made again at another size needs CreateMask again.
    mask_.reset();
    colour_.reset();
    alpha_.reset();
    width_ = height_ = stride_ = alphaStride_ = 0;
}

void CSurface::Clear() {
    if (colour_) std::memset(colour_.get(), 0, size_t(stride_) * height_ * sizeof(uint32_t));
    if (alpha_) std::memset(alpha_.get(), 0, size_t(alphaStride_) * height_);
}

bool CSurface::IsIncomplete(bool withAlpha) const {
    return !colour_ || (withAlpha && !alpha_) || width_ == 0 || height_ == 0;
}

bool CSurface::CopyTo(CSurface& dst) const {
    // Copying into itself would have Create release the very planes being copied.
    if (IsIncomplete(false) || &dst == this) return false;
    // Create empties dst first, which also drops dst's mask.
    if (!dst.Create(width_, height_, HasAlpha())) return false;
    std::memcpy(dst.colour_.get(), colour_.get(), size_t(stride_) * height_ * sizeof(uint32_t));
    // Both alpha strides come from the same width by the same rounding, so the sizes match.
    if (alpha_) std::memcpy(dst.alpha_.get(), alpha_.get(), size_t(alphaStride_) * height_);
    return true;
}

bool CSurface::CreateMask() {
    mask_.reset();
    if (width_ <= 0 || height_ <= 0) return false;
    auto mask = std::make_unique<CSurfaceMeta>(width_, height_);
    // The constructor leaves the plane null when the size is not allowed or memory runs out.
    if (!mask->HasPlane()) return false;
    mask_ = std::move(mask);
    return true;
}

// On failure the sizes stay 0 and HasPlane is false; the rows here are exactly width pixels,
// unpadded.
CSurfaceMeta::CSurfaceMeta(int width, int height) {
    if (!SizeAllowed(width, height)) return;
    plane_.reset(new (std::nothrow) uint32_t[size_t(width) * size_t(height)]());
    if (!plane_) return;
    width_ = width;
    height_ = height;
    alphaStride_ = width;
}

void CSurfaceMeta::Clear() {
    // width_ is the row length here, as PlaneStride returns.
    if (plane_) std::memset(plane_.get(), 0, size_t(width_) * height_ * sizeof(uint32_t));
}
