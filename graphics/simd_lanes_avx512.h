#pragma once
// The lane helpers of simd_lanes.h on thirty-two 16-bit lanes (AVX-512 with byte permutes), for
// code compiled for those extensions alone and reached only when the processor has them. The
// tests compare each with its table for all 65,536 operand pairs. The permutes gather whole
// channel planes, so lanes keep pixel order.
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

// Division by thirty-two byte denominators in 16-bit integers, without the float unit.
// Div[n][d] = min(255, floor(X / d)) with X = 255 n + floor(d / 2) (see simd::DivBy), which is
// 255 exactly when n >= d; so n is first cut to d, which keeps X below 2^16 and the quotient at
// most 255. With R = floor(2^16 / d) (2^16 - 1 for d = 1), q = (X R) >> 16 is floor(X / d) or
// one less, since X / d - X R / 2^16 < X / 2^16 < 1; the remainder X - q d then says which.
struct DivRecip {
    __m512i recip;  // R of max(d, 1), from a table
    __m512i d;      // max(d, 1): 0 only meets n = 0, which gives 0 either way
    __m512i half;   // floor(d / 2)
};

namespace detail {
struct RecipTable {
    alignas(64) uint16_t r[256];
    constexpr RecipTable() : r() {
        for (int d = 0; d < 256; ++d) r[d] = uint16_t(d < 2 ? 65535 : 65536 / d);
    }
};
inline constexpr RecipTable kRecip{};
}  // namespace detail

// R for thirty-two indexes 0-255: four two-register word permutes (64 entries each) and the
// index's top two bits choosing among them.
NIMBRELLE_AVX512 inline __m512i LookUpRecip(__m512i d) {
    const uint16_t* t = detail::kRecip.r;
    auto quarter = [&](int q) NIMBRELLE_AVX512 {
        return _mm512_permutex2var_epi16(_mm512_load_si512(t + 64 * q), d,
                                         _mm512_load_si512(t + 64 * q + 32));
    };
    const __mmask32 bit6 = _mm512_test_epi16_mask(d, _mm512_set1_epi16(64));
    const __mmask32 bit7 = _mm512_test_epi16_mask(d, _mm512_set1_epi16(128));
    const __m512i low = _mm512_mask_blend_epi16(bit6, quarter(0), quarter(1));
    const __m512i high = _mm512_mask_blend_epi16(bit6, quarter(2), quarter(3));
    return _mm512_mask_blend_epi16(bit7, low, high);
}

NIMBRELLE_AVX512 inline DivRecip MakeDivRecip(__m512i d) {
    return {LookUpRecip(d), _mm512_max_epi16(d, _mm512_set1_epi16(1)), _mm512_srli_epi16(d, 1)};
}

// As simd::DivBy: Div[min(n, 255)][d] for n <= 510 where d > 0 or n = 0.
NIMBRELLE_AVX512 inline __m512i DivBy(__m512i n, const DivRecip& r) {
    const __m512i x = _mm512_add_epi16(
        _mm512_mullo_epi16(_mm512_min_epu16(n, r.d), _mm512_set1_epi16(255)), r.half);
    const __m512i q = _mm512_mulhi_epu16(x, r.recip);
    const __m512i rest = _mm512_sub_epi16(x, _mm512_mullo_epi16(q, r.d));
    const __mmask32 under = _mm512_cmpge_epu16_mask(rest, r.d);
    return _mm512_mask_add_epi16(q, under, q, _mm512_set1_epi16(1));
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
// Byte 2j of a plane is byte 4j + channel of the 128 bytes p0:p1 (odd bytes are zeroed); word
// 2k of an output is word k of the blue-green words and word 2k + 1 word k of the red ones
// (index 32 + k), for pixels k = 0-15 and 16-31.
struct PermuteTables {
    uint8_t channel[3][64];
    uint16_t out0[32], out1[32];
    constexpr PermuteTables() : channel(), out0(), out1() {
        for (int c = 0; c < 3; ++c) {
            for (int j = 0; j < 64; ++j) channel[c][j] = uint8_t(4 * (j / 2) + c);
        }
        for (int j = 0; j < 32; ++j) {
            const int k = j / 2;
            out0[j] = uint16_t(j % 2 == 0 ? k : 32 + k);
            out1[j] = uint16_t(j % 2 == 0 ? 16 + k : 48 + k);
        }
    }
};
inline constexpr PermuteTables kPermute{};
}  // namespace detail

NIMBRELLE_AVX512 inline Planes ToPlanes(__m512i p0, __m512i p1) {
    const __mmask64 even = 0x5555'5555'5555'5555ull;
    auto plane = [&](int c) NIMBRELLE_AVX512 {
        return _mm512_maskz_permutex2var_epi8(even, p0,
                                              _mm512_loadu_si512(detail::kPermute.channel[c]), p1);
    };
    return {plane(0), plane(1), plane(2)};
}

// The inverse of ToPlanes for planes holding bytes; the top byte becomes 0.
NIMBRELLE_AVX512 inline void FromPlanes(__m512i b, __m512i g, __m512i r, __m512i& p0, __m512i& p1) {
    const __m512i bg = _mm512_or_si512(b, _mm512_slli_epi16(g, 8));
    p0 = _mm512_permutex2var_epi16(bg, _mm512_loadu_si512(detail::kPermute.out0), r);
    p1 = _mm512_permutex2var_epi16(bg, _mm512_loadu_si512(detail::kPermute.out1), r);
}

// Mul[alpha][a] for thirty-two bytes a.
NIMBRELLE_AVX512 inline __m256i ScaleBytes(__m256i a, __m512i alpha) {
    return _mm512_cvtepi16_epi8(Mul(_mm512_cvtepu8_epi16(a), alpha));
}

}  // namespace simd512
#endif
