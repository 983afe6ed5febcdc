#pragma once
// SSE2 lane arithmetic that reproduces the blend tables exactly. Each helper works on eight
// unsigned 16-bit lanes holding bytes; the tests compare every helper with its table for all
// 65,536 operand pairs, which is what lets the row kernels use them instead of look-ups.
#if defined(__SSE2__)
#include <emmintrin.h>

namespace simd {

// round(t/255) for 0 <= t <= 65025: ((t + 128) * 257) >> 16.
inline __m128i Div255(__m128i t) {
    return _mm_mulhi_epu16(_mm_add_epi16(t, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Mul[x][y] lane by lane.
inline __m128i Mul(__m128i x, __m128i y) {
    return Div255(_mm_mullo_epi16(x, y));
}

// Union[d][s] = d + Mul[255 - d][s].
inline __m128i Union(__m128i d, __m128i s) {
    return _mm_add_epi16(d, Mul(_mm_sub_epi16(_mm_set1_epi16(255), d), s));
}

// Reciprocals of eight byte denominators d, made once and shared by every channel divided by
// them (a division costs a multiply instead of a divps per channel).
struct DivRecip {
    __m128 lo, hi;  // 1 / (2 max(d, 1)) for lanes 0-3 and 4-7, correctly rounded
    __m128i odd;    // max(d, 1) | 1
};

inline DivRecip MakeDivRecip(__m128i d) {
    const __m128i z = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i dNonZero = _mm_max_epi16(d, one);
    const __m128 half = _mm_set1_ps(0.5f);
    DivRecip r;
    r.lo = _mm_div_ps(half, _mm_cvtepi32_ps(_mm_unpacklo_epi16(dNonZero, z)));
    r.hi = _mm_div_ps(half, _mm_cvtepi32_ps(_mm_unpackhi_epi16(dNonZero, z)));
    r.odd = _mm_or_si128(dNonZero, one);
    return r;
}

// Div[min(n, 255)][d] for 0 <= n <= 510 where d > 0 or n = 0 (the Over blend never divides
// anything but 0 by 0; Div adds the zero column). Div[n][d] = min(255, floor((510n + d) / 2d)).
// With X = 255n + floor(d / 2) that is floor(X / d) = floor((2X + 1) / 2d), and
// 2X + 1 = 510n + (d | 1) < 2^18 is exact in single precision. Multiplying by the rounded 1 / 2d
// is off by less than 2^-22 of a quotient below 257, while (2X + 1) / 2d lies at least 1/510 from
// every integer, so truncation gives the floor; larger quotients (and every n > 255) stay above
// 255 and are clamped.
inline __m128i DivBy(__m128i n, const DivRecip& r) {
    const __m128i coeff = _mm_set1_epi32(0x0001'01FE);  // (510, 1) pairs for madd
    const __m128 numLo = _mm_cvtepi32_ps(_mm_madd_epi16(_mm_unpacklo_epi16(n, r.odd), coeff));
    const __m128 numHi = _mm_cvtepi32_ps(_mm_madd_epi16(_mm_unpackhi_epi16(n, r.odd), coeff));
    const __m128i qLo = _mm_cvttps_epi32(_mm_mul_ps(numLo, r.lo));
    const __m128i qHi = _mm_cvttps_epi32(_mm_mul_ps(numHi, r.hi));
    return _mm_min_epi16(_mm_packs_epi32(qLo, qHi), _mm_set1_epi16(255));
}

// Div[n][d] lane by lane, zero column included.
inline __m128i Div(__m128i n, __m128i d) {
    return _mm_andnot_si128(_mm_cmpeq_epi16(d, _mm_setzero_si128()), DivBy(n, MakeDivRecip(d)));
}

// Eight 0x00RRGGBB pixels (p0: 0-3, p1: 4-7) as three planes of 16-bit lanes, one per channel.
struct Planes {
    __m128i b, g, r;
};

inline Planes ToPlanes(__m128i p0, __m128i p1) {
    // packs keeps a lane exactly when it is sign-extended from 16 bits
    const __m128i low = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(p0, 16), 16),
                                        _mm_srai_epi32(_mm_slli_epi32(p1, 16), 16));
    const __m128i high = _mm_packs_epi32(_mm_srai_epi32(p0, 16), _mm_srai_epi32(p1, 16));
    const __m128i byte = _mm_set1_epi16(0xFF);
    return {_mm_and_si128(low, byte), _mm_srli_epi16(low, 8), _mm_and_si128(high, byte)};
}

// The inverse of ToPlanes for planes holding bytes; the top byte becomes 0.
inline void FromPlanes(__m128i b, __m128i g, __m128i r, __m128i& p0, __m128i& p1) {
    const __m128i bg = _mm_or_si128(b, _mm_slli_epi16(g, 8));
    p0 = _mm_unpacklo_epi16(bg, r);
    p1 = _mm_unpackhi_epi16(bg, r);
}

// One bilinear sample of the four channels of a 0xAARRGGBB pixel: r0 holds the pixels p00, p01
// in its low 8 bytes, r1 the pixels p10, p11; w holds the 16-bit weights (w00 - 32768, w01, w10,
// w11) in its low 8 bytes. Returns (p00 w00 + p01 w01 + p10 w10 + p11 w11) >> 15 per channel in
// 32-bit lanes. w00 reaches 32768, beyond a signed 16-bit factor, so it enters as w00 - 32768
// and p00 << 15 is added back: the sum is the same integer.
inline __m128i BilinearSample(__m128i r0, __m128i r1, __m128i w) {
    const __m128i z = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi8(_mm_unpacklo_epi8(r0, _mm_srli_si128(r0, 4)), z);
    const __m128i bottom = _mm_unpacklo_epi8(_mm_unpacklo_epi8(r1, _mm_srli_si128(r1, 4)), z);
    const __m128i sum =
        _mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(top, _mm_shuffle_epi32(w, 0x00)),
                                    _mm_madd_epi16(bottom, _mm_shuffle_epi32(w, 0x55))),
                      _mm_srli_epi32(_mm_slli_epi32(top, 16), 1));
    return _mm_srli_epi32(sum, 15);
}

// Four opacities (one byte each in a 32-bit word) spread over the four channels of four pixels:
// lo holds pixels 0 and 1, hi pixels 2 and 3, as 16-bit lanes.
inline void SpreadAlpha(uint32_t four, __m128i& lo, __m128i& hi) {
    __m128i v = _mm_cvtsi32_si128(static_cast<int>(four));
    v = _mm_unpacklo_epi8(v, v);
    v = _mm_unpacklo_epi16(v, v);
    lo = _mm_unpacklo_epi8(v, _mm_setzero_si128());
    hi = _mm_unpackhi_epi8(v, _mm_setzero_si128());
}

}  // namespace simd
#endif
