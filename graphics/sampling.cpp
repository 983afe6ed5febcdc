#include "graphics/sampling.h"

#include <algorithm>

Span ClipSpan(int s0, int m, int d0, int n, int v0, int v1) {
    const int64_t cutLo = int64_t(v0) - d0;
    const int64_t cutHi = (int64_t(d0) + n - 1) - v1;
    const int64_t srcLo = cutLo * m / n;
    const int64_t srcHi = cutHi * m / n;
    int64_t count = m - srcLo - srcHi;
    int64_t start = s0 + srcLo;
    if (count < 1) {
        count = 1;
        start = std::min<int64_t>(start, int64_t(s0) + m - 1);
    }
    return {int(start), int(count), v1 - v0 + 1};
}

void NearestIndices(int m, int n, int* out) {
    // The counter rule: add m per destination pixel, step the source while it exceeds n.
    int64_t counter = 0;
    int index = 0;
    for (int i = 0; i < n; ++i) {
        counter += m;
        while (counter > n) {
            counter -= n;
            ++index;
        }
        out[i] = index;
    }
}

void BilinearRow(const CSurface& src, int sx0, int m, int sy0, int rows, int64_t posY,
                 int64_t stepX, int n, uint32_t* outColour, uint8_t* outAlpha) {
    const int y = int(posY >> 15);
    const int fy = int(posY & 0x7FFF);
    const int y1 = std::min(y + 1, rows - 1);
    const uint32_t* r0 = src.Row(sy0 + y) + sx0;
    const uint32_t* r1 = src.Row(sy0 + y1) + sx0;
    const bool alpha = outAlpha && src.HasAlpha();
    const uint8_t* a0 = alpha ? src.AlphaRow(sy0 + y) + sx0 : nullptr;
    const uint8_t* a1 = alpha ? src.AlphaRow(sy0 + y1) + sx0 : nullptr;
    int64_t pos = 0;
    for (int i = 0; i < n; ++i, pos += stepX) {
        const int x = int(pos >> 15);
        const int fx = int(pos & 0x7FFF);
        const int x1 = std::min(x + 1, m - 1);
        const uint32_t w11 = uint32_t(fx * fy) >> 15;
        const uint32_t w10 = uint32_t(fy) - w11;
        const uint32_t w01 = uint32_t(fx * (32768 - fy)) >> 15;
        const uint32_t w00 = uint32_t(32768 - fy) - w01;
        const uint32_t p00 = r0[x], p01 = r0[x1], p10 = r1[x], p11 = r1[x1];
        uint32_t out = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const uint32_t v = (((p00 >> shift) & 0xFF) * w00 + ((p01 >> shift) & 0xFF) * w01 +
                                ((p10 >> shift) & 0xFF) * w10 + ((p11 >> shift) & 0xFF) * w11) >>
                               15;
            out |= (v & 0xFF) << shift;
        }
        outColour[i] = out;
        if (alpha) {
            outAlpha[i] = uint8_t((a0[x] * w00 + a0[x1] * w01 + a1[x] * w10 + a1[x1] * w11) >> 15);
        }
    }
}
