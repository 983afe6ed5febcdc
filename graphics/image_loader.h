#pragma once
// Decoding one image file into a surface, with the size rules of the skin's artwork.
#include <string>

#include "graphics/surface.h"

// Size flags: kImageScale2 doubles, kImageScaleHalf halves (and wins when both are set); other
// bits have no effect. Skin images are requested with kImageFlagsDefault, so that artwork drawn
// at twice the display size loads at half the size of its file.
constexpr unsigned kImageScale2 = 0x2;
constexpr unsigned kImageScaleHalf = 0x4;
constexpr unsigned kImageFlagsDefault = 0x404;
constexpr unsigned kImageFlagsHighResolution = 0x400;

// width or height -1: from the file (times the flags' scale). The surface gets an alpha plane
// only when the file has an alpha channel; a different target size is resampled (bilinear when
// both factors exceed 0.5, else the box average). On failure the surface is left as it was.
bool LoadImageFile(CSurface& surface, const std::string& path, int width, int height,
                   unsigned flags);
