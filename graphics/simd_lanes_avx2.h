#pragma once
// The lane helpers of simd_lanes.h on sixteen 16-bit lanes (AVX2), for code compiled for AVX2
// alone and reached only when the processor has it. The same arithmetic as the SSE2 helpers; the
// tests compare each with its table for all 65,536 operand pairs. The unpack and pack steps work
// within each 128-bit half, so lane order is permuted the same way going in and coming out.
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#define NIMBRELLE_AVX2 __attribute__((target("avx2")))

namespace simd256 {

// Mul[x][y] lane by lane: ((x y + 128) * 257) >> 16.
NIMBRELLE_AVX2 inline __m256i Mul(__m256i x, __m256i y) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, y), _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

// Union[d][s] = d + Mul[255 - d][s].
NIMBRELLE_AVX2 inline __m256i Union(__m256i d, __m256i s) {
    return _mm256_add_epi16(d, Mul(_mm256_sub_epi16(_mm256_set1_epi16(255), d), s));
}

// Division by sixteen byte denominators in 16-bit integers, as simd512::DivBy: for n <= d,
// Div[n][d] = floor(X / d) with X = 255 n + floor(d / 2) < 2^16; q = (X R) >> 16 with
// R = floor(2^16 / d) is that or one less, and the remainder X - q d says which. R comes from a
// single-precision division, correctly rounded on every processor: 2^16 / d is at least 1 / d
// from the next integer above it, far more than half a unit in the last place, so truncation
// gives the floor (2^16 for d = 1 saturates to 2^16 - 1, which serves as well).
struct DivRecip {
    __m256i recip;  // R of max(d, 1)
    __m256i d;      // max(d, 1): 0 only meets n = 0, which gives 0 either way
    __m256i below;  // d - 1
    __m256i half;   // floor(d / 2)
};

// floor(2^16 / d) for eight 32-bit lanes d > 0.
NIMBRELLE_AVX2 inline __m256i Quotient(__m256i d) {
    return _mm256_cvttps_epi32(_mm256_div_ps(_mm256_set1_ps(65536.0f), _mm256_cvtepi32_ps(d)));
}

NIMBRELLE_AVX2 inline DivRecip MakeDivRecip(__m256i d) {
    const __m256i z = _mm256_setzero_si256();
    const __m256i one = _mm256_set1_epi16(1);
    const __m256i dNonZero = _mm256_max_epi16(d, one);
    // unpack and pack within each 128-bit half undo each other, so lanes keep their order
    const __m256i recip = _mm256_packus_epi32(Quotient(_mm256_unpacklo_epi16(dNonZero, z)),
                                              Quotient(_mm256_unpackhi_epi16(dNonZero, z)));
    return {recip, dNonZero, _mm256_sub_epi16(dNonZero, one), _mm256_srli_epi16(d, 1)};
}

// Div[n][d] for n <= d (a blend's colour sum never passes its new alpha).
NIMBRELLE_AVX2 inline __m256i DivBy(__m256i n, const DivRecip& r) {
    const __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(n, _mm256_set1_epi16(255)), r.half);
    const __m256i q = _mm256_mulhi_epu16(x, r.recip);
    const __m256i rest = _mm256_sub_epi16(x, _mm256_mullo_epi16(q, r.d));
    // rest < 2 d <= 510 compares as a signed number; a true comparison is -1
    return _mm256_sub_epi16(q, _mm256_cmpgt_epi16(rest, r.below));
}

// Div[n][d] lane by lane, zero column included: n > d gives 255, as n = d does.
NIMBRELLE_AVX2 inline __m256i Div(__m256i n, __m256i d) {
    return _mm256_andnot_si256(_mm256_cmpeq_epi16(d, _mm256_setzero_si256()),
                               DivBy(_mm256_min_epu16(n, d), MakeDivRecip(d)));
}

// Sixteen pixels (p0: 0-7, p1: 8-15) as three channel planes of 16-bit lanes. The in-half packs
// leave the pixels in the order 0-3, 8-11, 4-7, 12-15; PlaneOrder puts sixteen per-pixel lanes
// (in pixel order) into that order and back (it is its own inverse).
struct Planes {
    __m256i b, g, r;
};

NIMBRELLE_AVX2 inline __m256i PlaneOrder(__m256i v) {
    return _mm256_permute4x64_epi64(v, 0xD8);
}

NIMBRELLE_AVX2 inline Planes ToPlanes(__m256i p0, __m256i p1) {
    // Within each half: the four blues, the four greens, the four reds of its four pixels.
    const __m256i group = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, -1, -1, -1, -1,
                                           0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, -1, -1, -1, -1);
    const __m256i g0 = _mm256_shuffle_epi8(p0, group), g1 = _mm256_shuffle_epi8(p1, group);
    const __m256i bg = _mm256_unpacklo_epi32(g0, g1);  // b of p0, b of p1, g of p0, g of p1
    const __m256i r = _mm256_unpackhi_epi32(g0, g1);
    const __m256i z = _mm256_setzero_si256();
    return {_mm256_unpacklo_epi8(bg, z), _mm256_unpackhi_epi8(bg, z), _mm256_unpacklo_epi8(r, z)};
}

// The inverse of ToPlanes: p0 gets pixels 0-7 and p1 pixels 8-15, in order; top byte 0.
NIMBRELLE_AVX2 inline void FromPlanes(__m256i b, __m256i g, __m256i r, __m256i& p0, __m256i& p1) {
    const __m256i bg = _mm256_or_si256(b, _mm256_slli_epi16(g, 8));
    p0 = _mm256_unpacklo_epi16(bg, r);
    p1 = _mm256_unpackhi_epi16(bg, r);
}

// Lerp of eight pixels (d, s: 0x00RRGGBB, any top byte) with eight opacities, the bytes 0-7 of
// a: each channel Mul[d][255 - a] + Mul[s][a], the top byte 0.
NIMBRELLE_AVX2 inline __m256i Lerp8(__m256i d, __m256i s, __m128i a) {
    // Unpacking a half's bytes gives its pixels 0, 1 (low) and 2, 3 (high), the upper half's
    // 4, 5 and 6, 7: each opacity goes to the four 16-bit lanes of its pixel there.
    const __m256i spreadLo =
        _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 1, -1, 1, -1, 1, -1, 1, -1, 4, -1, 4, -1, 4,
                         -1, 4, -1, 5, -1, 5, -1, 5, -1, 5, -1);
    const __m256i spreadHi =
        _mm256_setr_epi8(2, -1, 2, -1, 2, -1, 2, -1, 3, -1, 3, -1, 3, -1, 3, -1, 6, -1, 6, -1, 6,
                         -1, 6, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    const __m256i av = _mm256_broadcastq_epi64(a);
    const __m256i aLo = _mm256_shuffle_epi8(av, spreadLo), aHi = _mm256_shuffle_epi8(av, spreadHi);
    const __m256i z = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
    const __m256i lo =
        _mm256_add_epi16(Mul(_mm256_unpacklo_epi8(d, z), _mm256_sub_epi16(full, aLo)),
                         Mul(_mm256_unpacklo_epi8(s, z), aLo));
    const __m256i hi =
        _mm256_add_epi16(Mul(_mm256_unpackhi_epi8(d, z), _mm256_sub_epi16(full, aHi)),
                         Mul(_mm256_unpackhi_epi8(s, z), aHi));
    return _mm256_and_si256(_mm256_packus_epi16(lo, hi), _mm256_set1_epi32(0x00FFFFFF));
}

// Mul[alpha][a] for sixteen bytes a.
NIMBRELLE_AVX2 inline __m128i ScaleBytes(__m128i a, __m256i alpha) {
    const __m256i v = Mul(_mm256_cvtepu8_epi16(a), alpha);
    return _mm_packus_epi16(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
}

// Whether all sixteen bytes equal b's.
NIMBRELLE_AVX2 inline bool AllBytes(__m128i v, __m128i b) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(v, b)) == 0xFFFF;
}

}  // namespace simd256
#endif
