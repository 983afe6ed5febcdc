#pragma once
// Decoding of PNG, JPEG, BMP and GIF files into 32-bit pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct DecodedImage {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;         // the file has an alpha channel
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, not premultiplied (0xFF.. without alpha)
};

// Images beyond these sizes are refused rather than decoded.
constexpr int kMaxImageSide = 16384;
constexpr int64_t kMaxImagePixels = int64_t(1) << 25;  // 32 M pixels, 128 MB decoded

// False (and the image left empty) when the file is missing, undecodable or too large.
bool DecodeImageFile(const std::string& path, DecodedImage& out);

}  // namespace platform
