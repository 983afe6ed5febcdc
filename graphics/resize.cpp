/*
 * Resamples a whole source into a destination of another size. The scale factor picks between a
 * box average over every source pixel a destination pixel covers and a bilinear pass through
 * BilinearRow. Alpha is resampled only when both surfaces have a plane; otherwise the
 * destination's alpha plane, if any, is not written.
 */
#include "graphics/resize.h"

#include <algorithm>

#include "graphics/sampling.h"

namespace {

// Columns (or rows) start..start+count-1 of the source covered by destination pixel i.
struct Box {
    int start;
    int count;
};

// Example shrinking 10 columns to 4 (scale 0.4): pixel 1 spans 2.5 to 5.0, giving start 2 and
// count int(2.5 + 0.5) = 3, so columns 2 to 4.
Box BoxOf(int i, float scale, int size) {
    const float from = float(i) / scale;
    const float to = float(i + 1) / scale;
    int start = int(from);
    int count = int(to - from + 0.5f);
    // Enlarging 4 to 10 (scale 2.5): pixel 3 spans 1.2 to 1.6, the count rounds to 0, and its
    // centre 3.5 / 2.5 picks column 1.
    if (count <= 0) {
        // The box holds no whole pixel (an enlarged axis): the pixel under its centre.
        start = int((float(i) + 0.5f) / scale);
        count = 1;
    }
    // Keeps the box inside the source with at least one pixel, so the average below never divides
    // by zero.
    start = std::clamp(start, 0, size - 1);
    count = std::min(count, size - start);
    return {start, count};
}

void BoxAverage(CSurface& dst, const CSurface& src) {
    const float sx = float(dst.Width()) / float(src.Width());
    const float sy = float(dst.Height()) / float(src.Height());
    const bool alpha = dst.HasAlpha() && src.HasAlpha();
    for (int j = 0; j < dst.Height(); ++j) {
        const Box by = BoxOf(j, sy, src.Height());
        uint32_t* out = dst.Row(j);
        uint8_t* outA = alpha ? dst.AlphaRow(j) : nullptr;
        for (int i = 0; i < dst.Width(); ++i) {
            const Box bx = BoxOf(i, sx, src.Width());
            uint64_t b = 0, g = 0, r = 0, a = 0;
            for (int y = by.start; y < by.start + by.count; ++y) {
                const uint32_t* p = src.Row(y);
                for (int x = bx.start; x < bx.start + bx.count; ++x) {
                    b += p[x] & 0xFF;
                    g += (p[x] >> 8) & 0xFF;
                    r += (p[x] >> 16) & 0xFF;
                }
                if (alpha) {
                    const uint8_t* pa = src.AlphaRow(y);
                    for (int x = bx.start; x < bx.start + bx.count; ++x) a += pa[x];
                }
            }
            const uint64_t n = uint64_t(bx.count) * by.count;
            // Each channel is truncated by the integer division; the word's top byte stays 0.
            out[i] = uint32_t(b / n) | uint32_t(g / n) << 8 | uint32_t(r / n) << 16;
            if (alpha) outA[i] = uint8_t(a / n);
        }
    }
}

void Bilinear(CSurface& dst, const CSurface& src) {
    const int64_t stepX = BilinearStep(src.Width(), dst.Width());
    const int64_t stepY = BilinearStep(src.Height(), dst.Height());
    const bool alpha = dst.HasAlpha() && src.HasAlpha();
    for (int j = 0; j < dst.Height(); ++j) {
        BilinearRow(src, 0, src.Width(), 0, src.Height(), j * stepY, stepX, dst.Width(), dst.Row(j),
                    alpha ? dst.AlphaRow(j) : nullptr);
    }
}

}  // namespace

ResizeRule ChooseResizeRule(int srcW, int srcH, int dstW, int dstH) {
    const float sx = float(dstW) / float(srcW);
    const float sy = float(dstH) / float(srcH);
    // A factor of exactly 0.5, as the default half-size flag gives for an even-sized file, takes
    // the box average.
    return sx > 0.5f && sy > 0.5f ? ResizeRule::kBilinear : ResizeRule::kBoxAverage;
}

void ResizeInto(CSurface& dst, const CSurface& src) {
    if (dst.IsIncomplete() || src.IsIncomplete()) return;
    if (ChooseResizeRule(src.Width(), src.Height(), dst.Width(), dst.Height()) ==
        ResizeRule::kBilinear) {
        Bilinear(dst, src);
    } else {
        BoxAverage(dst, src);
    }
}
