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

// Div[n][d] = min(255, floor((510n + d) / 2d)), 0 where d = 0. The quotient of two exact
// single-precision integers is correctly rounded; below 256 its error (< 2^-16) is far smaller
// than the distance of a non-integral quotient from the next integer (>= 1/510), so truncation
// gives the floor.
inline __m128i Div(__m128i n, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i dNonZero = _mm_max_epi16(d, _mm_set1_epi16(1));
    const __m128i coeff = _mm_set1_epi32(0x0001'01FE);  // (510, 1) pairs for madd
    const __m128i numLo = _mm_madd_epi16(_mm_unpacklo_epi16(n, dNonZero), coeff);
    const __m128i numHi = _mm_madd_epi16(_mm_unpackhi_epi16(n, dNonZero), coeff);
    const __m128i denLo = _mm_slli_epi32(_mm_unpacklo_epi16(dNonZero, zero), 1);
    const __m128i denHi = _mm_slli_epi32(_mm_unpackhi_epi16(dNonZero, zero), 1);
    const __m128i qLo =
        _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(numLo), _mm_cvtepi32_ps(denLo)));
    const __m128i qHi =
        _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(numHi), _mm_cvtepi32_ps(denHi)));
    const __m128i q = _mm_min_epi16(_mm_packs_epi32(qLo, qHi), _mm_set1_epi16(255));
    return _mm_andnot_si128(_mm_cmpeq_epi16(d, zero), q);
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

// Byte 0 of each 32-bit pixel of lo/hi (packed from 16-bit lanes) as four bytes.
inline uint32_t GatherFirstChannel(__m128i lo, __m128i hi) {
    __m128i v = _mm_packus_epi16(lo, hi);
    v = _mm_and_si128(v, _mm_set1_epi32(0xFF));
    v = _mm_packs_epi32(v, v);
    v = _mm_packus_epi16(v, v);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(v));
}

}  // namespace simd
#endif
