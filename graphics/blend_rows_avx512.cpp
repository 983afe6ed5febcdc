// The Over row kernel on thirty-two pixels at a time, compiled for AVX-512 and used only when the
// processor has it. The same steps as the AVX2 kernel, with twice the lanes.
#include "graphics/blend_rows_avx512.h"

// GCC 12's AVX-512 headers pass undefined vectors as the masked-off operands of unmasked
// intrinsics, which it then reports as maybe uninitialized.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <cstring>

#include "graphics/simd_lanes_avx512.h"

#if defined(__x86_64__) || defined(__i386__)

#include <cpuid.h>

namespace rows {

bool CpuHasAvx512() {
    static const bool has = __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vl") &&
                            __builtin_cpu_supports("avx512vbmi");
    return has;
}

bool CpuHasAvx512Fp16() {
    // CPUID leaf 7, EDX bit 23 (asked directly: older compilers' __builtin_cpu_supports does not
    // know the name); the registers are those of AVX-512, which CpuHasAvx512 found enabled.
    static const bool has = [] {
        unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
        return CpuHasAvx512() && __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) &&
               (edx & (1u << 23)) != 0;
    }();
    return has;
}

namespace {

template <bool kHalf>
NIMBRELLE_AVX512 inline simd512::DivRecip Reciprocals(__m512i d, const simd512::Constants& c) {
    if constexpr (kHalf) {
        return simd512::MakeDivRecipHalf(d, c);
    } else {
        return simd512::MakeDivRecip(d);
    }
}

// The kernel, with the reciprocals of the division from half-precision lanes or from the table.
template <bool kHalf>
NIMBRELLE_AVX512 int OverRows(uint32_t* d, uint8_t* da, const uint32_t* s, const uint8_t* sa, int n,
                              uint8_t alpha) {
    simd512::Constants c = simd512::MakeConstants();
    simd512::Opaque(c);
    const __m512i alphaVec = _mm512_set1_epi16(alpha);
    const __m512i mask = _mm512_set1_epi32(0x00FFFFFF), ones512 = _mm512_set1_epi32(-1);
    const __m256i ones = _mm256_set1_epi8(-1), none = _mm256_setzero_si256();
    constexpr __mmask32 kAll = 0xFFFF'FFFFu;
    int i = 0;
    for (; i + 32 <= n; i += 32) {
        _mm_prefetch(reinterpret_cast<const char*>(d + i + 256), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(d + i + 272), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(sa + i + 256), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(da + i + 256), _MM_HINT_T0);
        __m256i aBytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sa + i));
        if (alpha != 255) aBytes = simd512::ScaleBytes(aBytes, alphaVec);
        const __m256i dBytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(da + i));
        uint32_t* dp = d + i;
        const uint32_t* sp = s + i;
        // The source colours ahead, only where this block reads its own: where the source is
        // transparent (as around clouds) they would take memory bandwidth for nothing.
        auto prefetchSource = [&] {
            _mm_prefetch(reinterpret_cast<const char*>(sp + 256), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(sp + 272), _MM_HINT_T0);
        };
        const __mmask32 aFull = _mm256_cmpeq_epi8_mask(aBytes, ones);
        if (aFull == kAll) {  // opaque source: its colour, alpha 255
            prefetchSource();
            _mm512_storeu_si512(dp, _mm512_and_si512(_mm512_loadu_si512(sp), mask));
            _mm512_storeu_si512(dp + 16, _mm512_and_si512(_mm512_loadu_si512(sp + 16), mask));
            std::memset(da + i, 255, 32);
            continue;
        }
        const __mmask32 aZero = _mm256_cmpeq_epi8_mask(aBytes, none);
        const __mmask32 dFull = _mm256_cmpeq_epi8_mask(dBytes, ones);
        const __mmask32 dZero = _mm256_cmpeq_epi8_mask(dBytes, none);
        const __m512i d0 = _mm512_loadu_si512(dp), d1 = _mm512_loadu_si512(dp + 16);
        if (aZero == kAll && (dZero == kAll || dFull == kAll)) {
            // Nothing over nothing is black and transparent; over an opaque pixel it keeps it.
            // Written only where that changes a bit, so that settled runs cost no writes.
            const __m512i keep = dZero == kAll ? _mm512_setzero_si512() : mask;
            if (_mm512_test_epi32_mask(_mm512_or_si512(d0, d1),
                                       _mm512_andnot_si512(keep, ones512))) {
                _mm512_storeu_si512(dp, _mm512_and_si512(d0, keep));
                _mm512_storeu_si512(dp + 16, _mm512_and_si512(d1, keep));
            }
            continue;
        }
        if (aZero == kAll) {
            // A transparent source: with a = 0 the formula leaves the alpha (na = k = da) and
            // takes each channel to Div[Mul[c][da]][da].
            const __m512i dA = _mm512_cvtepu8_epi16(dBytes);
            const simd512::DivRecip recip = Reciprocals<kHalf>(dA, c);
            const simd512::Planes dst = simd512::ToPlanes(d0, d1);
            auto channel = [&](__m512i dc) NIMBRELLE_AVX512 {
                return simd512::DivBy(simd512::Mul(dc, dA, c), recip, c);
            };
            __m512i out0, out1;
            simd512::FromPlanes(channel(dst.b), channel(dst.g), channel(dst.r), out0, out1);
            _mm512_storeu_si512(dp, out0);
            _mm512_storeu_si512(dp + 16, out1);
            continue;
        }
        prefetchSource();
        // As in the AVX2 kernel: only pixels with neither side opaque and not both transparent
        // need the division.
        const bool divide = ((aFull | dFull | (aZero & dZero)) != kAll);
        const __m512i a = _mm512_cvtepu8_epi16(aBytes);
        const __m512i dA = _mm512_cvtepu8_epi16(dBytes);
        // The destination's weight k = Mul[255 - a][da]; the new alpha Union[da][a] is a + k, as
        // both round the same value a + (255 - a) da / 255, never a tie, from either side.
        const __m512i k = simd512::Mul(_mm512_sub_epi16(c.c255, a), dA, c);
        const __m512i na = _mm512_add_epi16(a, k);
        const simd512::Planes dst = simd512::ToPlanes(d0, d1);
        const simd512::Planes src =
            simd512::ToPlanes(_mm512_loadu_si512(sp), _mm512_loadu_si512(sp + 16));
        __m512i out0, out1;
        if (!divide) {
            auto channel = [&](__m512i dc, __m512i sc) NIMBRELLE_AVX512 {
                return _mm512_add_epi16(simd512::Mul(dc, k, c), simd512::Mul(sc, a, c));
            };
            simd512::FromPlanes(channel(dst.b, src.b), channel(dst.g, src.g), channel(dst.r, src.r),
                                out0, out1);
        } else {
            const simd512::DivRecip recip = Reciprocals<kHalf>(na, c);
            auto channel = [&](__m512i dc, __m512i sc) NIMBRELLE_AVX512 {
                // Mul[dc][k] + Mul[sc][a] <= k + a = na, as Mul[255][y] = y.
                const __m512i sum =
                    _mm512_add_epi16(simd512::Mul(dc, k, c), simd512::Mul(sc, a, c));
                return simd512::DivBy(sum, recip, c);
            };
            simd512::FromPlanes(channel(dst.b, src.b), channel(dst.g, src.g), channel(dst.r, src.r),
                                out0, out1);
        }
        if (dFull != kAll) {  // an opaque destination keeps its 255s
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(da + i), _mm512_cvtepi16_epi8(na));
        }
        _mm512_storeu_si512(dp, out0);
        _mm512_storeu_si512(dp + 16, out1);
    }
    _mm256_zeroupper();
    return i;
}

}  // namespace

NIMBRELLE_AVX512 int OverAvx512(uint32_t* d, uint8_t* da, const uint32_t* s, const uint8_t* sa,
                                int n, uint8_t alpha) {
    return CpuHasAvx512Fp16() ? OverRows<true>(d, da, s, sa, n, alpha)
                              : OverRows<false>(d, da, s, sa, n, alpha);
}

}  // namespace rows

#else

namespace rows {
bool CpuHasAvx512() {
    return false;
}
bool CpuHasAvx512Fp16() {
    return false;
}
int OverAvx512(uint32_t*, uint8_t*, const uint32_t*, const uint8_t*, int, uint8_t) {
    return 0;
}
}  // namespace rows

#endif
