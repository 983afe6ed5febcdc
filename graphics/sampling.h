#pragma once
// Resampling rules shared by scaled drawing and resizing: nearest sampling by the counter rule
// and fixed-point bilinear sampling with 15 fraction bits.
#include <cstdint>
#include <vector>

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

// The rows of one bilinear drawing, each exactly as BilinearRow makes it: the columns' positions
// are worked out once, each source row is merged with its alpha into 0xAARRGGBB words once (and
// kept while the next destination row still needs it), and the four channels of a pixel are
// sampled together. The buffer is borrowed so that a warm frame allocates nothing.
class BilinearRows {
  public:
    BilinearRows(const CSurface& src, int sx0, int m, int sy0, int rows, int64_t stepX, int n,
                 std::vector<uint32_t>& buffer);
    // The row at the fixed-point row position posY; outAlpha may be null.
    void Row(int64_t posY, uint32_t* outColour, uint8_t* outAlpha);
    // The same with the SSE2 code every x86-64 processor runs, whatever this one has (Row adds
    // the AVX2 code where available). Kept apart so that the tests prove both.
    void RowPortable(int64_t posY, uint32_t* outColour, uint8_t* outAlpha);
    // The row at posY blended onto dst: each pixel becomes Lerp(d, sample,
    // Mul[alpha][sampled alpha]), the samples passing through the scratch rows (n each). With
    // AVX2, groups whose source pixels are all transparent are not sampled.
    void BlendRow(int64_t posY, uint32_t* dst, uint8_t alpha, uint32_t* scratchColour,
                  uint8_t* scratchAlpha);

  private:
    const uint32_t* Merged(int row, int other);
    const int32_t* Seen(const uint32_t* merged) const;
    // skipTransparent: groups of eight whose source pixels are all transparent get alpha 0 and
    // no colour (outAlpha must then be given).
    void RowAvx2(const uint32_t* top, const uint32_t* bottom, int fy, uint32_t* outColour,
                 uint8_t* outAlpha, bool skipTransparent);

    const CSurface& src_;
    int sx0_, m_, sy0_, rows_, n_;
    int64_t stepX_;
    int32_t* x_ = nullptr;         // source column of each destination pixel (padded to 8)
    int32_t* fx_ = nullptr;        // its 15-bit fraction
    uint32_t* weights_ = nullptr;  // per pixel (w00 - 32768, w01, w10, w11) as 16-bit values
    uint32_t* slot_[2] = {nullptr, nullptr};  // merged source rows, m + 1 words each
    int32_t* seen_[2] = {nullptr, nullptr};   // per slot: count of non-transparent pixels before x
    int slotRow_[2] = {-1, -1};
};
