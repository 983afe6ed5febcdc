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

// The constant vectors of the helpers below. A row kernel makes them once before its loop and
// hides their values (Opaque), as the compiler otherwise rebuilds each one inside the loop.
struct Constants {
    __m512i c128, c257, c255, one, halfMax;  // halfMax: 65504 in half precision
};

NIMBRELLE_AVX512 inline Constants MakeConstants() {
    return {_mm512_set1_epi16(128), _mm512_set1_epi16(257), _mm512_set1_epi16(255),
            _mm512_set1_epi16(1), _mm512_set1_epi16(0x7BFF)};
}

NIMBRELLE_AVX512 inline void Opaque(Constants& k) {
    __asm__("" : "+v"(k.c128), "+v"(k.c257), "+v"(k.c255), "+v"(k.one), "+v"(k.halfMax));
}

// Mul[x][y] lane by lane: ((x y + 128) * 257) >> 16.
NIMBRELLE_AVX512 inline __m512i Mul(__m512i x, __m512i y, const Constants& k) {
    return _mm512_mulhi_epu16(_mm512_add_epi16(_mm512_mullo_epi16(x, y), k.c128), k.c257);
}

NIMBRELLE_AVX512 inline __m512i Mul(__m512i x, __m512i y) {
    return Mul(x, y, MakeConstants());
}

// Union[d][s] = d + Mul[255 - d][s].
NIMBRELLE_AVX512 inline __m512i Union(__m512i d, __m512i s) {
    return _mm512_add_epi16(d, Mul(_mm512_sub_epi16(_mm512_set1_epi16(255), d), s));
}

// Division by thirty-two byte denominators in 16-bit integers.
// Div[n][d] = floor(X / d) with X = 255 n + floor(d / 2) (see simd::DivBy) for n <= d, which
// keeps X below 2^16 and the quotient at most 255. With a reciprocal R where
// 2^16 / d - 256.5 / d < R <= 2^16 / d, q = (X R) >> 16 is floor(X / d) or one less, since
// 0 <= X / d - X R / 2^16 < X 256.5 / (2^16 d) <= 1 for X <= 255.5 d; the remainder X - q d then
// says which. R = floor(2^16 / d) (2^16 - 1 for d = 1) from a table meets this, and so does
// 65504 / d in half precision truncated, which the processors with half-precision lanes divide
// in one instruction (the tests check every pair).
struct DivRecip {
    __m512i recip;  // R of max(d, 1)
    __m512i d;      // max(d, 1): 0 only meets n = 0, which gives 0 either way
    __m512i half;   // floor(d / 2)
};

namespace detail {
// R split into its low and high bytes, each in two halves of 128 entries (d < 128, d >= 128).
struct RecipTable {
    alignas(64) uint8_t low[2][128];
    alignas(64) uint8_t high[2][128];
    constexpr RecipTable() : low(), high() {
        for (int d = 0; d < 256; ++d) {
            const int r = d < 2 ? 65535 : 65536 / d;
            low[d / 128][d % 128] = uint8_t(r);
            high[d / 128][d % 128] = uint8_t(r >> 8);
        }
    }
};
inline constexpr RecipTable kRecip{};
}  // namespace detail

// R for thirty-two indexes 0-255. Both bytes of each lane hold the index; one byte permute per
// table half looks up all 64 bytes at once (its low seven bits pick the entry), the index's top
// bit picks the half, and the odd bytes take the high byte of R.
NIMBRELLE_AVX512 inline __m512i LookUpRecip(__m512i d) {
    const auto& t = detail::kRecip;
    const __m512i index = _mm512_mullo_epi16(d, _mm512_set1_epi16(0x0101));
    const __mmask64 upper = _mm512_movepi8_mask(index);
    auto look = [&](const uint8_t(&half)[2][128]) NIMBRELLE_AVX512 {
        const __m512i lower = _mm512_permutex2var_epi8(_mm512_load_si512(half[0]), index,
                                                       _mm512_load_si512(half[0] + 64));
        const __m512i higher = _mm512_permutex2var_epi8(_mm512_load_si512(half[1]), index,
                                                        _mm512_load_si512(half[1] + 64));
        return _mm512_mask_blend_epi8(upper, lower, higher);
    };
    return _mm512_mask_blend_epi8(0xAAAA'AAAA'AAAA'AAAAull, look(t.low), look(t.high));
}

NIMBRELLE_AVX512 inline DivRecip MakeDivRecip(__m512i d) {
    return {LookUpRecip(d), _mm512_max_epi16(d, _mm512_set1_epi16(1)), _mm512_srli_epi16(d, 1)};
}

// MakeDivRecip by a half-precision division (correctly rounded, so the same on every processor)
// instead of the table; only for processors with half-precision lanes (CpuHasAvx512Fp16). Written
// in assembly so that the code around it needs no compiler support for those lanes.
NIMBRELLE_AVX512 inline DivRecip MakeDivRecipHalf(__m512i d, const Constants& k) {
    const __m512i nonZero = _mm512_max_epi16(d, k.one);
    __m512i r;
    __asm__("vcvtuw2ph %1, %0\n\tvdivph %0, %2, %0\n\tvcvttph2uw %0, %0"
            : "=&v"(r)
            : "v"(nonZero), "v"(k.halfMax));
    return {r, nonZero, _mm512_srli_epi16(d, 1)};
}

// Div[n][d] for n <= d (a blend's colour sum never passes its new alpha).
NIMBRELLE_AVX512 inline __m512i DivBy(__m512i n, const DivRecip& r, const Constants& k) {
    const __m512i x = _mm512_add_epi16(_mm512_mullo_epi16(n, k.c255), r.half);
    const __m512i q = _mm512_mulhi_epu16(x, r.recip);
    const __m512i rest = _mm512_sub_epi16(x, _mm512_mullo_epi16(q, r.d));
    const __mmask32 under = _mm512_cmpge_epu16_mask(rest, r.d);
    return _mm512_mask_add_epi16(q, under, q, k.one);
}

NIMBRELLE_AVX512 inline __m512i DivBy(__m512i n, const DivRecip& r) {
    return DivBy(n, r, MakeConstants());
}

// Div[n][d] lane by lane, zero column included: n > d gives 255, as n = d does.
NIMBRELLE_AVX512 inline __m512i Div(__m512i n, __m512i d) {
    const __mmask32 zero = _mm512_cmpeq_epi16_mask(d, _mm512_setzero_si512());
    return _mm512_maskz_mov_epi16(~zero, DivBy(_mm512_min_epu16(n, d), MakeDivRecip(d)));
}

// Thirty-two pixels (p0: 0-15, p1: 16-31) as three channel planes of 16-bit lanes.
struct Planes {
    __m512i b, g, r;
};

namespace detail {
// Byte 2j of a plane is byte 4j + channel of the 128 bytes p0:p1 (odd bytes are zeroed); byte
// 4k + c of an output is byte 2k + c of the blue-green words (c = 0, 1) or of the red words
// (index 64 + 2k + c - 2, c = 2, 3), for pixels k = 0-15 and 16-31.
struct PermuteTables {
    uint8_t channel[3][64];
    uint8_t out[2][64];
    constexpr PermuteTables() : channel(), out() {
        for (int c = 0; c < 3; ++c) {
            for (int j = 0; j < 64; ++j) channel[c][j] = uint8_t(4 * (j / 2) + c);
        }
        for (int half = 0; half < 2; ++half) {
            for (int j = 0; j < 64; ++j) {
                const int k = 16 * half + j / 4, c = j % 4;
                out[half][j] = uint8_t(c < 2 ? 2 * k + c : 64 + 2 * k + c - 2);
            }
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
    p0 = _mm512_permutex2var_epi8(bg, _mm512_loadu_si512(detail::kPermute.out[0]), r);
    p1 = _mm512_permutex2var_epi8(bg, _mm512_loadu_si512(detail::kPermute.out[1]), r);
}

// Mul[alpha][a] for thirty-two bytes a.
NIMBRELLE_AVX512 inline __m256i ScaleBytes(__m256i a, __m512i alpha) {
    return _mm512_cvtepi16_epi8(Mul(_mm512_cvtepu8_epi16(a), alpha));
}

}  // namespace simd512
#endif
