#pragma once
// The lane helpers of simd_lanes.h on thirty-two 16-bit lanes (AVX-512 with byte permutes), for
// code compiled for those extensions alone and reached only when the processor has them. The same
// arithmetic as the SSE2 and AVX2 helpers; the tests compare each with its table for all 65,536
// operand pairs. The byte permutes gather whole channel planes, so lanes keep pixel order.
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <cstdint>

#define NIMBRELLE_AVX512 __attribute__((target("avx2,avx512f,avx512bw,avx512vl,avx512vbmi")))

namespace simd512 {

// Mul[x][y] lane by lane: ((x y + 128) * 257) >> 16.
NIMBRELLE_AVX512 inline __m512i Mul(__m512i x, __m512i y) {
    const __m512i t = _mm512_add_epi16(_mm512_mullo_epi16(x, y), _mm512_set1_epi16(128));
    return _mm512_mulhi_epu16(t, _mm512_set1_epi16(257));
}

// Union[d][s] = d + Mul[255 - d][s].
NIMBRELLE_AVX512 inline __m512i Union(__m512i d, __m512i s) {
    return _mm512_add_epi16(d, Mul(_mm512_sub_epi16(_mm512_set1_epi16(255), d), s));
}

// As simd::DivRecip: reciprocals of thirty-two byte denominators, made as in simd256 from an
// estimate (rcp14, relative error below 2^-14) and one Newton step. The unpacks work within each
// 128-bit block; DivBy unpacks the numerators the same way and packs back, so order is kept.
struct DivRecip {
    __m512 lo, hi;
    __m512i odd;
};

NIMBRELLE_AVX512 inline __m512 HalfRecip(__m512i d) {
    const __m512 twice = _mm512_cvtepi32_ps(_mm512_add_epi32(d, d));
    const __m512 r = _mm512_rcp14_ps(twice);
    return _mm512_mul_ps(r, _mm512_fnmadd_ps(twice, r, _mm512_set1_ps(2.0f)));
}

NIMBRELLE_AVX512 inline DivRecip MakeDivRecip(__m512i d) {
    const __m512i z = _mm512_setzero_si512();
    const __m512i one = _mm512_set1_epi16(1);
    const __m512i dNonZero = _mm512_max_epi16(d, one);
    DivRecip r;
    r.lo = HalfRecip(_mm512_unpacklo_epi16(dNonZero, z));
    r.hi = HalfRecip(_mm512_unpackhi_epi16(dNonZero, z));
    r.odd = _mm512_or_si512(dNonZero, one);
    return r;
}

// As simd::DivBy: Div[min(n, 255)][d] for n <= 510 where d > 0 or n = 0.
NIMBRELLE_AVX512 inline __m512i DivBy(__m512i n, const DivRecip& r) {
    const __m512i coeff = _mm512_set1_epi32(0x0001'01FE);
    const __m512 numLo =
        _mm512_cvtepi32_ps(_mm512_madd_epi16(_mm512_unpacklo_epi16(n, r.odd), coeff));
    const __m512 numHi =
        _mm512_cvtepi32_ps(_mm512_madd_epi16(_mm512_unpackhi_epi16(n, r.odd), coeff));
    const __m512i qLo = _mm512_cvttps_epi32(_mm512_mul_ps(numLo, r.lo));
    const __m512i qHi = _mm512_cvttps_epi32(_mm512_mul_ps(numHi, r.hi));
    return _mm512_min_epi16(_mm512_packs_epi32(qLo, qHi), _mm512_set1_epi16(255));
}

NIMBRELLE_AVX512 inline __m512i Div(__m512i n, __m512i d) {
    const __mmask32 zero = _mm512_cmpeq_epi16_mask(d, _mm512_setzero_si512());
    return _mm512_maskz_mov_epi16(~zero, DivBy(n, MakeDivRecip(d)));
}

// Thirty-two pixels (p0: 0-15, p1: 16-31) as three channel planes of 16-bit lanes.
struct Planes {
    __m512i b, g, r;
};

namespace detail {
// Byte j of the permute picks byte idx[j] of the 128 bytes p0:p1 (or b:g and r planes).
struct PermuteTables {
    uint8_t blueGreen[64], red[64], out0[64], out1[64];
    constexpr PermuteTables() : blueGreen(), red(), out0(), out1() {
        for (int j = 0; j < 64; ++j) {
            blueGreen[j] = uint8_t(j < 32 ? 4 * j : 4 * (j - 32) + 1);
            red[j] = uint8_t(4 * (j & 31) + 2);
            const int channel = j & 3, pixel = j >> 2;
            out0[j] = uint8_t(32 * channel + pixel);  // channel 3 is zeroed by the mask
            out1[j] = uint8_t(32 * channel + pixel + 16);
        }
    }
};
inline constexpr PermuteTables kPermute{};
}  // namespace detail

NIMBRELLE_AVX512 inline Planes ToPlanes(__m512i p0, __m512i p1) {
    const __m512i bg =
        _mm512_permutex2var_epi8(p0, _mm512_loadu_si512(detail::kPermute.blueGreen), p1);
    const __m512i r = _mm512_permutex2var_epi8(p0, _mm512_loadu_si512(detail::kPermute.red), p1);
    return {_mm512_cvtepu8_epi16(_mm512_castsi512_si256(bg)),
            _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(bg, 1)),
            _mm512_cvtepu8_epi16(_mm512_castsi512_si256(r))};
}

// The inverse of ToPlanes for planes holding bytes; the top byte becomes 0.
NIMBRELLE_AVX512 inline void FromPlanes(__m512i b, __m512i g, __m512i r, __m512i& p0, __m512i& p1) {
    const __m512i bg = _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvtepi16_epi8(b)),
                                          _mm512_cvtepi16_epi8(g), 1);
    const __m512i rr = _mm512_castsi256_si512(_mm512_cvtepi16_epi8(r));
    const __mmask64 colour = 0x7777'7777'7777'7777ull;
    p0 = _mm512_maskz_permutex2var_epi8(colour, bg, _mm512_loadu_si512(detail::kPermute.out0), rr);
    p1 = _mm512_maskz_permutex2var_epi8(colour, bg, _mm512_loadu_si512(detail::kPermute.out1), rr);
}

// Mul[alpha][a] for thirty-two bytes a.
NIMBRELLE_AVX512 inline __m256i ScaleBytes(__m256i a, __m512i alpha) {
    return _mm512_cvtepi16_epi8(Mul(_mm512_cvtepu8_epi16(a), alpha));
}

}  // namespace simd512
#endif
