/*
 * Blends rows of colour words whose alpha lives in separate byte planes. When SSE2 is compiled in,
 * each routine runs a vector loop over whole groups, then finishes the rest with the scalar Lerp
 * and Over and the Mul and Inv tables of Tables(). LerpAlpha and Over first let the AVX2 and
 * AVX-512 routines chosen at run time take the leading pixels they handle. Vector stores clear the
 * top byte of each colour word.
 */
#include "graphics/blend_rows.h"

#include <cstring>

#include "graphics/blend_rows_avx2.h"
#include "graphics/blend_rows_avx512.h"
#include "graphics/blend_tables.h"
#include "graphics/lerp_alpha_avx512.h"
#include "graphics/simd_lanes.h"

namespace rows {

namespace {

// Keeps the three low colour bytes; vector results are masked with it so the top byte of each
// written pixel is zero.
constexpr uint32_t kColourMask = 0x00FFFFFF;

#if defined(__SSE2__)
// Lerp of four pixels with four opacities (one byte each).
inline __m128i Lerp4(__m128i d, __m128i s, uint32_t four) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    __m128i aLo, aHi;
    // aLo and aHi must line up with the unpacklo and unpackhi halves of d and s (pixels 0-1 and
    // 2-3), each pixel's weight repeated in its channels' lanes.
    simd::SpreadAlpha(four, aLo, aHi);
    // Per channel, d is weighted by 255 - a and s by a, in 16-bit lanes so the products do not
    // wrap as bytes would.
    const __m128i lo =
        _mm_add_epi16(simd::Mul(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, aLo)),
                      simd::Mul(_mm_unpacklo_epi8(s, zero), aLo));
    const __m128i hi =
        _mm_add_epi16(simd::Mul(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, aHi)),
                      simd::Mul(_mm_unpackhi_epi8(s, zero), aHi));
    return _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(kColourMask));
}

inline uint32_t Load4(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
#endif

}  // namespace

void LerpConst(uint32_t* d, const uint32_t* s, int n, uint8_t a) {
    int i = 0;
#if defined(__SSE2__)
    // The one opacity in all four bytes, e.g. a = 0x80 gives 0x80808080.
    const uint32_t four = a * 0x01010101u;
    for (; i + 4 <= n; i += 4) {
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), Lerp4(dv, sv, four));
    }
#endif
    // The last n % 4 pixels, or all of them without SSE2.
    for (; i < n; ++i) d[i] = Lerp(d[i], s[i], a);
}

void LerpAlpha(uint32_t* d, const uint32_t* s, const uint8_t* sa, int n, uint8_t alpha) {
    // LerpAlphaAvx2 returns how many leading pixels it blended; with AVX-512 the masked routine
    // takes all the rest, otherwise the portable one does.
    const int done = CpuHasAvx2() ? LerpAlphaAvx2(d, s, sa, n, alpha) : 0;
    if (CpuHasAvx512()) {
        LerpAlphaMasked(d + done, s + done, sa + done, n - done, alpha);
        return;
    }
    LerpAlphaPortable(d + done, s + done, sa + done, n - done, alpha);
}

void LerpAlphaPortable(uint32_t* d, const uint32_t* s, const uint8_t* sa, int n, uint8_t alpha) {
    const BlendTables& t = Tables();
    // Row of the Mul table for the global alpha, applied to each per-pixel source alpha.
    const uint8_t* scale = t.Mul[alpha];
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        uint32_t four = Load4(sa + i);
        if (alpha != 255) {
            // The cast on the top byte keeps the 24-bit shift out of int's sign bit.
            four = scale[four & 0xFF] | scale[(four >> 8) & 0xFF] << 8 |
                   scale[(four >> 16) & 0xFF] << 16 | uint32_t(scale[four >> 24]) << 24;
        }
        __m128i* dp = reinterpret_cast<__m128i*>(d + i);
        const __m128i mask = _mm_set1_epi32(kColourMask);
        // All four weights are zero, so the destination colour stays and only its top byte is
        // cleared.
        if (four == 0) {
            _mm_storeu_si128(dp, _mm_and_si128(_mm_loadu_si128(dp), mask));
            continue;
        }
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // All four weights are 255, so the source colour is copied as it is, with its top byte
        // cleared.
        if (four == 0xFFFFFFFFu) {
            _mm_storeu_si128(dp, _mm_and_si128(sv, mask));
            continue;
        }
        _mm_storeu_si128(dp, Lerp4(_mm_loadu_si128(dp), sv, four));
    }
#endif
    for (; i < n; ++i) d[i] = Lerp(d[i], s[i], scale[sa[i]]);
}

void LerpSolid(uint32_t* d, int n, uint32_t colour, uint8_t a) {
    int i = 0;
#if defined(__SSE2__)
    const uint32_t four = a * 0x01010101u;
    const __m128i sv = _mm_set1_epi32(static_cast<int>(colour));
    for (; i + 4 <= n; i += 4) {
        __m128i* dp = reinterpret_cast<__m128i*>(d + i);
        _mm_storeu_si128(dp, Lerp4(_mm_loadu_si128(dp), sv, four));
    }
#endif
    for (; i < n; ++i) d[i] = Lerp(d[i], colour, a);
}

void Over(uint32_t* d, uint8_t* da, const uint32_t* s, const uint8_t* sa, int n, uint8_t alpha) {
    // The AVX2 routine continues from the count the AVX-512 one returns, and OverPortable finishes
    // whatever both left, which is all of n when neither CPU feature is present.
    int done = CpuHasAvx512() ? OverAvx512(d, da, s, sa, n, alpha) : 0;
    if (CpuHasAvx2()) done += OverAvx2(d + done, da + done, s + done, sa + done, n - done, alpha);
    OverPortable(d + done, da + done, s + done, sa + done, n - done, alpha);
}

void OverPortable(uint32_t* d, uint8_t* da, const uint32_t* s, const uint8_t* sa, int n,
                  uint8_t alpha) {
    const BlendTables& t = Tables();
    const uint8_t* scale = t.Mul[alpha];
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaVec = _mm_set1_epi16(alpha);
    const __m128i mask = _mm_set1_epi32(kColourMask);
    // Eight pixels a step: the eight alpha bytes fill one register as 16-bit lanes and the colours
    // span two registers.
    for (; i + 8 <= n; i += 8) {
        __m128i a =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(sa + i)), zero);
        if (alpha != 255) a = simd::Mul(a, alphaVec);
        uint64_t aBytes, dBytes;
        // Packed back to bytes so the eight scaled alphas can be tested as one 64-bit word.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(&aBytes), _mm_packus_epi16(a, a));
        std::memcpy(&dBytes, da + i, 8);
        __m128i* dp = reinterpret_cast<__m128i*>(d + i);
        const __m128i* sp = reinterpret_cast<const __m128i*>(s + i);
        if (aBytes == ~uint64_t(0)) {  // opaque source: its colour, alpha 255
            _mm_storeu_si128(dp, _mm_and_si128(_mm_loadu_si128(sp), mask));
            _mm_storeu_si128(dp + 1, _mm_and_si128(_mm_loadu_si128(sp + 1), mask));
            std::memset(da + i, 255, 8);
            continue;
        }
        if (dBytes == ~uint64_t(0)) {
            // Opaque destination: the new alpha is 255, Div[n][255] = n and the colour is
            // Lerp(d, s, a); the alpha plane keeps its 255s.
            _mm_storeu_si128(dp, Lerp4(_mm_loadu_si128(dp), _mm_loadu_si128(sp), uint32_t(aBytes)));
            _mm_storeu_si128(dp + 1, Lerp4(_mm_loadu_si128(dp + 1), _mm_loadu_si128(sp + 1),
                                           uint32_t(aBytes >> 32)));
            continue;
        }
        if (aBytes == 0 && dBytes == 0) {  // nothing over nothing: black and transparent
            _mm_storeu_si128(dp, zero);
            _mm_storeu_si128(dp + 1, zero);
            continue;
        }
        // One lane per pixel: the new alpha and the destination's weight are made once per
        // pixel and each channel plane is divided by the shared reciprocals.
        const __m128i dA =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(da + i)), zero);
        // na is both the new alpha stored in the plane at the end of the step and the divisor of
        // every channel.
        const __m128i na = simd::Union(dA, a);
        // The destination's weight: its alpha scaled by what the source leaves uncovered, 255 - a.
        const __m128i k = simd::Mul(_mm_sub_epi16(full, a), dA);
        const simd::DivRecip recip = simd::MakeDivRecip(na);
        const simd::Planes dst = simd::ToPlanes(_mm_loadu_si128(dp), _mm_loadu_si128(dp + 1));
        const simd::Planes src = simd::ToPlanes(_mm_loadu_si128(sp), _mm_loadu_si128(sp + 1));
        auto channel = [&](__m128i dc, __m128i sc) {
            const __m128i sum = _mm_add_epi16(simd::Mul(dc, k), simd::Mul(sc, a));
            return simd::DivBy(sum, recip);  // the sum may pass 255: DivBy clamps
        };
        __m128i out0, out1;
        simd::FromPlanes(channel(dst.b, src.b), channel(dst.g, src.g), channel(dst.r, src.r), out0,
                         out1);
        _mm_storeu_si128(dp, out0);
        _mm_storeu_si128(dp + 1, out1);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(da + i), _mm_packus_epi16(na, na));
    }
#endif
    // The scalar Over gets the pixel's alpha byte by pointer, just as the vector path rewrites da.
    for (; i < n; ++i) d[i] = ::Over(d[i], s[i], &da[i], scale[sa[i]]);
}

void Erase(uint32_t* d, uint8_t* da, const uint32_t* s, const uint8_t* sa, int n) {
    for (int i = 0; i < n; ++i) {
        // Every bit set in the source is cleared in the destination, colour and alpha alike; a
        // source byte of 255 empties that byte.
        d[i] &= ~s[i];
        da[i] &= static_cast<uint8_t>(~sa[i]);
    }
}

void Shade(uint32_t* d, int n, uint8_t level) {
    int i = 0;
#if defined(__SSE2__)
    // Inv[level][c] = Mul[c][255 - level]
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - level));
    const __m128i mask = _mm_set1_epi32(kColourMask);
    for (; i + 4 <= n; i += 4) {
        __m128i* dp = reinterpret_cast<__m128i*>(d + i);
        const __m128i v = _mm_loadu_si128(dp);
        const __m128i lo = simd::Mul(_mm_unpacklo_epi8(v, zero), keep);
        const __m128i hi = simd::Mul(_mm_unpackhi_epi8(v, zero), keep);
        _mm_storeu_si128(dp, _mm_and_si128(_mm_packus_epi16(lo, hi), mask));
    }
#endif
    // Built from three bytes only, so the scalar tail also leaves the top byte zero.
    const uint8_t* inv = Tables().Inv[level];
    for (; i < n; ++i) {
        const uint32_t p = d[i];
        d[i] = inv[p & 0xFF] | uint32_t(inv[(p >> 8) & 0xFF]) << 8 |
               uint32_t(inv[(p >> 16) & 0xFF]) << 16;
    }
}

void MulBytes(uint8_t* out, const uint8_t* a, const uint8_t* b, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Sixteen bytes a step, split into two halves of eight 16-bit lanes for the products and
    // packed back with saturation.
    for (; i + 16 <= n; i += 16) {
        const __m128i av = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i bv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i lo = simd::Mul(_mm_unpacklo_epi8(av, zero), _mm_unpacklo_epi8(bv, zero));
        const __m128i hi = simd::Mul(_mm_unpackhi_epi8(av, zero), _mm_unpackhi_epi8(bv, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    const BlendTables& t = Tables();
    for (; i < n; ++i) out[i] = t.Mul[a[i]][b[i]];
}

}  // namespace rows
