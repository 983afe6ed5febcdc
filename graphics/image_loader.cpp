/*
 * Decodes a file, copies its pixels into a surface of the file's size, and resamples into the
 * requested size when that differs. All work happens in local surfaces and reaches the caller's
 * surface only through a final CopyTo.
 */
#include "graphics/image_loader.h"

#include <cstring>

#include "graphics/resize.h"
#include "platform/gfx/image_decoder.h"

bool LoadImageFile(CSurface& surface, const std::string& path, int width, int height,
                   unsigned flags) {
    if (path.empty()) return false;
    platform::DecodedImage image;
    if (!platform::DecodeImageFile(path, image)) return false;
    const float scale = (flags & kImageScaleHalf) ? 0.5f : (flags & kImageScale2) ? 2.0f : 1.0f;
    // Truncates: a 301-pixel side halved becomes 150, and a 1-pixel side halved becomes 0, which
    // fails below.
    const int targetW = width == -1 ? int(float(image.width) * scale) : width;
    const int targetH = height == -1 ? int(float(image.height) * scale) : height;
    if (targetW <= 0 || targetH <= 0) return false;
    CSurface decoded;
    if (!decoded.Create(image.width, image.height, image.hasAlpha)) return false;
    for (int y = 0; y < image.height; ++y) {
        const uint32_t* src = image.pixels.data() + size_t(y) * image.width;
        // Each decoded pixel is copied whole, alpha byte included, into the colour row; the alpha
        // plane gets that byte separately.
        std::memcpy(decoded.Row(y), src, size_t(image.width) * 4);
        if (image.hasAlpha) {
            uint8_t* alpha = decoded.AlphaRow(y);
            for (int x = 0; x < image.width; ++x) alpha[x] = uint8_t(src[x] >> 24);
        }
    }
    if (targetW == image.width && targetH == image.height) return decoded.CopyTo(surface);
    CSurface resized;
    if (!resized.Create(targetW, targetH, image.hasAlpha)) return false;
    ResizeInto(resized, decoded);
    return resized.CopyTo(surface);
}
