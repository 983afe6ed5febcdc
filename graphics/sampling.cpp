/*
 * Supplies the sampling arithmetic behind scaled drawing. ClipSpan maps a clipped destination span
 * back onto source pixels, and NearestIndices builds a nearest-neighbour column map. Bilinear rows
 * come from the scalar BilinearRow, or from BilinearRows, which precomputes column positions and
 * fractions in a caller's buffer. BilinearRows keeps two source rows merged into 0xAARRGGBB words
 * with prefix counts of their non-transparent columns, and samples them with AVX2 when present,
 * otherwise SSE2. Positions are fixed point with 15 fraction bits.
 */
#include "graphics/sampling.h"

#include <algorithm>
#include <cstring>

#include "graphics/blend_rows.h"
#include "graphics/blend_rows_avx2.h"
#include "graphics/simd_lanes.h"
#include "graphics/simd_lanes_avx2.h"

// Each cut at the destination's ends is scaled by m / n and truncated. Example: m 100, n 200, d0
// 0, visible 50 to 149 cuts 50 at each end, 25 source pixels each, giving start s0 + 25, count 50
// and visible width 100.
Span ClipSpan(int s0, int m, int d0, int n, int v0, int v1) {
    const int64_t cutLo = int64_t(v0) - d0;
    const int64_t cutHi = (int64_t(d0) + n - 1) - v1;
    const int64_t srcLo = cutLo * m / n;
    const int64_t srcHi = cutHi * m / n;
    int64_t count = m - srcLo - srcHi;
    int64_t start = s0 + srcLo;
    // Even when the cuts cover the whole source, one pixel is kept, no later than the span's last
    // column.
    if (count < 1) {
        count = 1;
        start = std::min<int64_t>(start, int64_t(s0) + m - 1);
    }
    return {int(start), int(count), v1 - v0 + 1};
}

// out[i] equals ceil((i + 1) * m / n) - 1. For m 3, n 6 that is 0, 0, 1, 1, 2, 2; for m 6, n 3 it
// is 1, 3, 5. With m and n positive, the last entry is m - 1.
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

// posY and each column position are 17.15 fixed point: the integer part selects the top-left
// neighbour, the low 15 bits its weight. Neighbours past the last row or column repeat it.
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
        // The weights sum to 32768: w10 + w11 = fy and w00 + w01 = 32768 - fy. With fx = fy =
        // 16384 each is 8192, an even average of the four pixels.
        const uint32_t w11 = uint32_t(fx * fy) >> 15;
        const uint32_t w10 = uint32_t(fy) - w11;
        const uint32_t w01 = uint32_t(fx * (32768 - fy)) >> 15;
        const uint32_t w00 = uint32_t(32768 - fy) - w01;
        const uint32_t p00 = r0[x], p01 = r0[x1], p10 = r1[x], p11 = r1[x1];
        uint32_t out = 0;
        // Only the three colour bytes are sampled; the top byte stays 0, and alpha is written only
        // when outAlpha is given and the source has a plane.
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

// Carves the caller's buffer into column positions, fractions, two weight words per column, two
// merged row slots of m + 1 words and their prefix tables of m + 2 entries. The buffer only grows
// here, and these pointers hold only while the caller does not resize it.
BilinearRows::BilinearRows(const CSurface& src, int sx0, int m, int sy0, int rows, int64_t stepX,
                           int n, std::vector<uint32_t>& buffer)
    : src_(src), sx0_(sx0), m_(m), sy0_(sy0), rows_(rows), n_(n), stepX_(stepX) {
#if defined(__SSE2__)
    // Rounding n up to eight lets the eight- and four-wide loops read whole groups; padding
    // columns get position 0 and fraction 0.
    const size_t padded = (size_t(n) + 7) & ~size_t(7);
    const size_t rowWords = size_t(m) + 1;
    // 4 * padded covers positions, fractions and weights; 4 * (m + 2) covers the two slots and two
    // prefix tables with two words to spare.
    const size_t need = 4 * padded + 4 * (rowWords + 1);
    if (buffer.size() < need) buffer.resize(need);
    uint32_t* p = buffer.data();
    x_ = reinterpret_cast<int32_t*>(p);
    fx_ = reinterpret_cast<int32_t*>(p + padded);
    weights_ = p + 2 * padded;
    slot_[0] = p + 4 * padded;
    slot_[1] = slot_[0] + rowWords;
    seen_[0] = reinterpret_cast<int32_t*>(slot_[1] + rowWords);
    seen_[1] = seen_[0] + rowWords + 1;
    int64_t pos = 0;
    for (size_t i = 0; i < padded; ++i, pos += stepX) {
        const bool real = i < size_t(n);
        x_[i] = real ? int32_t(pos >> 15) : 0;
        fx_[i] = real ? int32_t(pos & 0x7FFF) : 0;
    }
#endif
}

#if defined(__SSE2__)
// A miss overwrites the slot that does not hold other, so fetching one row of a pair and then the
// other never evicts the first. Without an alpha plane the top byte is 0, which the prefix counts
// treat as transparent.
const uint32_t* BilinearRows::Merged(int row, int other) {
    for (int s = 0; s < 2; ++s) {
        if (slotRow_[s] == row) return slot_[s];
    }
    const int s = slotRow_[0] == other ? 1 : 0;  // keep the row the caller also needs
    uint32_t* out = slot_[s];
    const uint32_t* c = src_.Row(sy0_ + row) + sx0_;
    const uint8_t* a = src_.HasAlpha() ? src_.AlphaRow(sy0_ + row) + sx0_ : nullptr;
    int i = 0;
    const __m128i mask = _mm_set1_epi32(0x00FFFFFF);
    if (a) {
        const __m128i zero = _mm_setzero_si128();
        for (; i + 4 <= m_; i += 4) {
            uint32_t four;
            std::memcpy(&four, a + i, 4);
            __m128i av = _mm_cvtsi32_si128(int(four));
            // Widens four alpha bytes to 32-bit lanes so each can be shifted into its colour
            // word's top byte.
            av = _mm_unpacklo_epi16(_mm_unpacklo_epi8(av, zero), zero);
            const __m128i cv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                             _mm_or_si128(_mm_and_si128(cv, mask), _mm_slli_epi32(av, 24)));
        }
    }
    for (; i < m_; ++i) out[i] = (c[i] & 0x00FFFFFF) | (a ? uint32_t(a[i]) << 24 : 0);
    // Gives the last column a right neighbour for the 8-byte pair loads; needs m >= 1.
    out[m_] = out[m_ - 1];  // the neighbour past the last column repeats it
    int32_t* seen = seen_[s];
    seen[0] = 0;
    // seen[x] counts columns before x with nonzero alpha, so seen[b] - seen[a] is the count in
    // columns a to b - 1.
    for (int x = 0; x <= m_; ++x) seen[x + 1] = seen[x] + (out[x] > 0x00FFFFFF ? 1 : 0);
    slotRow_[s] = row;
    return out;
}

const int32_t* BilinearRows::Seen(const uint32_t* merged) const {
    // Chooses the table by slot address, so merged must be a pointer Merged returned.
    return merged == slot_[0] ? seen_[0] : seen_[1];
}
#endif

#if defined(__x86_64__) || defined(__i386__)
namespace {

// The source pairs (p, p + 1) at columns a, b (low half) and c, d (high half), 8 bytes each,
// with each pair's bytes reordered to (b, b', g, g', r, r', a, a').
NIMBRELLE_AVX2 inline __m256i Pairs(const uint32_t* row, int a, int b, int c, int d) {
    // One 8-byte load reads pixels x and x + 1; the extra word at column m keeps the last column's
    // load inside the slot.
    auto pair = [row](int x) NIMBRELLE_AVX2 {
        int64_t v;
        std::memcpy(&v, row + x, 8);
        return v;
    };
    const __m128i lo = _mm_set_epi64x(pair(b), pair(a)), hi = _mm_set_epi64x(pair(d), pair(c));
    // Within each 8-byte half, interleaves bytes 0 to 3 with 4 to 7, pairing each channel of a
    // pixel with the same channel of its right neighbour.
    const __m256i byChannel =
        _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6, 3,
                         7, 8, 12, 9, 13, 10, 14, 11, 15);
    return _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1),
                               byChannel);
}

// (t w_t + b w_b + (t's even lanes << 15)) >> 15 in 32-bit lanes, t and b holding 16-bit pairs.
NIMBRELLE_AVX2 inline __m256i PairSum(__m256i t, __m256i b, __m256i wt, __m256i wb) {
    // For the top pair madd gives p * (w00 - 32768) + p' * w01, and for the bottom p * w10 + p' *
    // w11. Shifting t left by 16 then right by 1 leaves p * 32768, which adds back what was taken
    // out of w00.
    const __m256i s =
        _mm256_add_epi32(_mm256_add_epi32(_mm256_madd_epi16(t, wt), _mm256_madd_epi16(b, wb)),
                         _mm256_srli_epi32(_mm256_slli_epi32(t, 16), 1));
    return _mm256_srli_epi32(s, 15);
}

// Bilinear samples of four pixels, two per half: top and bottom their pairs (as Pairs gives
// them), w their weights (w00 - 32768, w01, w10, w11) as 16-bit values, the half's two pixels
// in order. Returns the channels as 16-bit lanes, each half's two pixels in order. w00 reaches
// 32768, beyond a signed 16-bit factor: it enters as w00 - 32768 and p00 << 15 is added back.
NIMBRELLE_AVX2 inline __m256i Sample4(__m256i top, __m256i bottom, __m256i w) {
    const __m256i z = _mm256_setzero_si256();
    // unpacklo takes the first pixel of each half with weight lanes 0 and 1; unpackhi takes the
    // second with lanes 2 and 3.
    const __m256i first = PairSum(_mm256_unpacklo_epi8(top, z), _mm256_unpacklo_epi8(bottom, z),
                                  _mm256_shuffle_epi32(w, 0x00), _mm256_shuffle_epi32(w, 0x55));
    const __m256i second = PairSum(_mm256_unpackhi_epi8(top, z), _mm256_unpackhi_epi8(bottom, z),
                                   _mm256_shuffle_epi32(w, 0xAA), _mm256_shuffle_epi32(w, 0xFF));
    // Each channel is at most 255 here, so the signed pack cannot saturate.
    return _mm256_packs_epi32(first, second);
}

// What the weights of a destination row share.
struct RowWeights {
    __m256i fy, gy;  // fy and 32768 - fy in 32-bit lanes (gy is 32768 only when fy = 0)
    bool flat;       // fy = 0
};

// Eight samples of a row: the weights are made in registers, and the pixels 0, 1, 4, 5 and
// 2, 3, 6, 7 sampled as two groups, which packs back into pixel order. Returns 0xAARRGGBB words,
// the alpha sampled into the top byte.
NIMBRELLE_AVX2 inline __m256i Sample8(const uint32_t* top, const uint32_t* bottom, const int* x,
                                      const int* fxs, const RowWeights& rw) {
    const __m256i fx = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(fxs));
    // w11 and w10 follow BilinearRow's formulas, eight columns at once.
    const __m256i w11 = _mm256_srli_epi32(_mm256_madd_epi16(fx, rw.fy), 15);
    const __m256i w10 = _mm256_sub_epi32(rw.fy, w11);
    // When fy is 0, gy is 32768, which a signed 16-bit factor would read as -32768; since fx *
    // 32768 >> 15 is fx, fx is taken directly.
    const __m256i w01 = rw.flat ? fx : _mm256_srli_epi32(_mm256_madd_epi16(fx, rw.gy), 15);
    // 0 - fy - w01 is w00 - 32768, the form Sample4 expects; it lies in -32768..0 and so fits the
    // low 16 bits.
    const __m256i w00 = _mm256_sub_epi32(_mm256_sub_epi32(_mm256_setzero_si256(), rw.fy), w01);
    const __m256i word0 = _mm256_or_si256(_mm256_and_si256(w00, _mm256_set1_epi32(0xFFFF)),
                                          _mm256_slli_epi32(w01, 16));
    const __m256i word1 = _mm256_or_si256(w10, _mm256_slli_epi32(w11, 16));
    // unpacklo pairs word0 and word1 of pixels 0, 1 (low half) and 4, 5 (high half), matching the
    // columns passed to Pairs; unpackhi does the same for 2, 3, 6, 7.
    const __m256i a =
        Sample4(Pairs(top, x[0], x[1], x[4], x[5]), Pairs(bottom, x[0], x[1], x[4], x[5]),
                _mm256_unpacklo_epi32(word0, word1));
    const __m256i b =
        Sample4(Pairs(top, x[2], x[3], x[6], x[7]), Pairs(bottom, x[2], x[3], x[6], x[7]),
                _mm256_unpackhi_epi32(word0, word1));
    // Packing per half puts pixels 0 to 3 in the low half and 4 to 7 in the high one, four bytes
    // each.
    return _mm256_packus_epi16(a, b);
}

NIMBRELLE_AVX2 inline RowWeights MakeRowWeights(int fy) {
    return {_mm256_set1_epi32(fy), _mm256_set1_epi32(32768 - fy), fy == 0};
}

// The top bytes of eight 0xAARRGGBB words, as the low eight bytes.
NIMBRELLE_AVX2 inline __m128i TopBytes(__m256i px) {
    // Byte 3 of each word is its alpha; index -1 writes zero.
    const __m256i pick =
        _mm256_setr_epi8(3, 7, 11, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 3, 7, 11, 15,
                         -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i al = _mm256_shuffle_epi8(px, pick);
    return _mm_unpacklo_epi32(_mm256_castsi256_si128(al), _mm256_extracti128_si256(al, 1));
}

}  // namespace

// top and bottom must come from Merged, since Seen finds their prefix tables by address. With
// skipTransparent, a full group whose columns x_[i] to x_[i + 7] + 1 have no nonzero alpha in
// either row gets alpha 0, and its colour words are not written.
NIMBRELLE_AVX2 void BilinearRows::RowAvx2(const uint32_t* top, const uint32_t* bottom, int fy,
                                          uint32_t* outColour, uint8_t* outAlpha,
                                          bool skipTransparent) {
    const RowWeights rw = MakeRowWeights(fy);
    const __m256i mask = _mm256_set1_epi32(0x00FFFFFF);
    const int32_t* seenTop = Seen(top);
    const int32_t* seenBottom = Seen(bottom);
    for (int i = 0; i < n_; i += 8) {
        if (skipTransparent && i + 8 <= n_) {
            // All four neighbours of every pixel transparent: each sample's alpha is 0.
            const int from = x_[i], to = x_[i + 7] + 2;
            if (seenTop[to] == seenTop[from] && seenBottom[to] == seenBottom[from]) {
                std::memset(outAlpha + i, 0, 8);
                continue;
            }
        }
        const __m256i px = Sample8(top, bottom, x_ + i, fx_ + i, rw);
        const __m128i alphas = TopBytes(px);
        // Full groups store directly; the last group goes through aligned temporaries so nothing
        // is written past n_.
        if (i + 8 <= n_) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(outColour + i),
                                _mm256_and_si256(px, mask));
            if (outAlpha) _mm_storel_epi64(reinterpret_cast<__m128i*>(outAlpha + i), alphas);
        } else {  // the last, partial group
            alignas(32) uint32_t colours[8];
            alignas(16) uint8_t as[16];
            _mm256_store_si256(reinterpret_cast<__m256i*>(colours), _mm256_and_si256(px, mask));
            _mm_store_si128(reinterpret_cast<__m128i*>(as), alphas);
            for (int k = 0; i + k < n_; ++k) {
                outColour[i + k] = colours[k];
                if (outAlpha) outAlpha[i + k] = as[k];
            }
        }
    }
    _mm256_zeroupper();
}

#else
// Does nothing on non-x86 builds; callers reach it only under SSE2 after the AVX2 check.
void BilinearRows::RowAvx2(const uint32_t*, const uint32_t*, int, uint32_t*, uint8_t*, bool) {}
#endif

// Fetching top before bottom, each call naming the other row, keeps both in the slots; at the last
// row y1 equals y and both pointers are the same slot.
void BilinearRows::Row(int64_t posY, uint32_t* outColour, uint8_t* outAlpha) {
#if defined(__SSE2__)
    if (rows::CpuHasAvx2()) {
        const int y = int(posY >> 15);
        const int y1 = std::min(y + 1, rows_ - 1);
        const uint32_t* top = Merged(y, y1);
        RowAvx2(top, Merged(y1, y), int(posY & 0x7FFF), outColour, outAlpha, false);
        return;
    }
#endif
    RowPortable(posY, outColour, outAlpha);
}

// Samples one row into the caller's scratch rows, each holding n_ entries, then blends it onto dst
// with the overall alpha through LerpAlpha.
void BilinearRows::BlendRow(int64_t posY, uint32_t* dst, uint8_t alpha, uint32_t* scratchColour,
                            uint8_t* scratchAlpha) {
#if defined(__SSE2__)
    if (rows::CpuHasAvx2()) {
        // Groups left unsampled get alpha 0, which the blend skips whatever their colour.
        const int y = int(posY >> 15);
        const int y1 = std::min(y + 1, rows_ - 1);
        const uint32_t* top = Merged(y, y1);
        RowAvx2(top, Merged(y1, y), int(posY & 0x7FFF), scratchColour, scratchAlpha, true);
        rows::LerpAlpha(dst, scratchColour, scratchAlpha, n_, alpha);
        return;
    }
#endif
    Row(posY, scratchColour, scratchAlpha);
    rows::LerpAlpha(dst, scratchColour, scratchAlpha, n_, alpha);
}

// Under SSE2, builds each column's two weight words as Sample8 does, then samples four columns at
// a time through simd::BilinearSample. Without SSE2 it is the scalar BilinearRow with the
// constructor's arguments.
void BilinearRows::RowPortable(int64_t posY, uint32_t* outColour, uint8_t* outAlpha) {
#if defined(__SSE2__)
    const int y = int(posY >> 15);
    const int fy = int(posY & 0x7FFF);
    const int y1 = std::min(y + 1, rows_ - 1);
    const uint32_t* top = Merged(y, y1);
    const uint32_t* bottom = Merged(y1, y);
    // The weights of the row, four columns at a time in 32-bit lanes: madd of (f, 0) pairs is
    // the plain product of two 15-bit fractions.
    const __m128i fyv = _mm_set1_epi32(fy);
    const __m128i gyv = _mm_set1_epi32(32768 - fy);  // 32768 only when fy = 0, not multiplied
    const __m128i low16 = _mm_set1_epi32(0xFFFF);
    // Goes over whole groups of four up to the padded width, which fx_ and weights_ cover.
    for (int i = 0; i < n_; i += 4) {
        const __m128i fx = _mm_loadu_si128(reinterpret_cast<const __m128i*>(fx_ + i));
        const __m128i w11 = _mm_srli_epi32(_mm_madd_epi16(fx, fyv), 15);
        const __m128i w10 = _mm_sub_epi32(fyv, w11);
        const __m128i w01 = fy == 0 ? fx : _mm_srli_epi32(_mm_madd_epi16(fx, gyv), 15);
        const __m128i w00 = _mm_sub_epi32(_mm_sub_epi32(_mm_setzero_si128(), fyv), w01);
        const __m128i word0 = _mm_or_si128(_mm_and_si128(w00, low16), _mm_slli_epi32(w01, 16));
        const __m128i word1 = _mm_or_si128(w10, _mm_slli_epi32(w11, 16));
        // Each column gets two consecutive words, (w00 - 32768, w01) and (w10, w11); unpacklo
        // covers columns i and i + 1, unpackhi i + 2 and i + 3.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(weights_ + 2 * i),
                         _mm_unpacklo_epi32(word0, word1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(weights_ + 2 * i + 4),
                         _mm_unpackhi_epi32(word0, word1));
    }
    const __m128i mask = _mm_set1_epi32(0x00FFFFFF);
    auto sample = [&](int i) {
        const int x = x_[i];
        return simd::BilinearSample(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + x)),
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + x)),
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(weights_ + 2 * i)));
    };
    for (int i = 0; i < n_; i += 4) {
        const __m128i px = _mm_packus_epi16(_mm_packs_epi32(sample(i), sample(i + 1)),
                                            _mm_packs_epi32(sample(i + 2), sample(i + 3)));
        // Moves each alpha to its lane's low byte and packs the four into the low 32 bits, column
        // i in the lowest byte.
        __m128i alphas = _mm_srli_epi32(px, 24);
        alphas = _mm_packus_epi16(_mm_packs_epi32(alphas, alphas), alphas);
        const uint32_t four = uint32_t(_mm_cvtsi128_si32(alphas));
        if (i + 4 <= n_) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(outColour + i), _mm_and_si128(px, mask));
            if (outAlpha) std::memcpy(outAlpha + i, &four, 4);
        } else {  // the last, partial group
            alignas(16) uint32_t colours[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(colours), _mm_and_si128(px, mask));
            // Writes only the columns below n_, taking alpha k from byte k of four.
            for (int k = 0; i + k < n_; ++k) {
                outColour[i + k] = colours[k];
                if (outAlpha) outAlpha[i + k] = uint8_t(four >> (8 * k));
            }
        }
    }
#else
    BilinearRow(src_, sx0_, m_, sy0_, rows_, posY, stepX_, n_, outColour, outAlpha);
#endif
}
