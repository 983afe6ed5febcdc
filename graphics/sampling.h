#pragma once
// Resampling rules shared by scaled drawing and resizing: nearest sampling by the counter rule
// and fixed-point bilinear sampling with 15 fraction bits.
#include <cstdint>

#include "graphics/surface.h"

// One axis of a drawing: srcCount source pixels from srcStart onto dstCount destination pixels.
struct Span {
    int srcStart;
    int srcCount;
    int dstCount;
};

// The axis mapping m source pixels from s0 onto n destination pixels from d0, cut to the visible
// destination pixels v0..v1: the cut-off parts are converted to source pixels and the rest of
// the source is resampled over the visible size.
Span ClipSpan(int s0, int m, int d0, int n, int v0, int v1);

// Destination pixel i of n takes source pixel ceil((i + 1) * m / n) - 1.
inline int NearestIndex(int i, int m, int n) {
    return int(((int64_t(i) + 1) * m + n - 1) / n - 1);
}
void NearestIndices(int m, int n, int* out);

// ((m - 1) * 32768) / (n - 1); 0 for a single destination pixel.
inline int64_t BilinearStep(int m, int n) {
    return n > 1 ? (int64_t(m - 1) * 32768) / (n - 1) : 0;
}

// One destination row of n pixels sampled bilinearly at the fixed-point row position posY from
// the source window (sx0, sy0, m columns, rows rows); columns advance by stepX. Neighbours past
// the window's last column or row repeat it. outAlpha may be null (or the source without alpha).
void BilinearRow(const CSurface& src, int sx0, int m, int sy0, int rows, int64_t posY,
                 int64_t stepX, int n, uint32_t* outColour, uint8_t* outAlpha);
