// The Over and LerpAlpha row kernels on sixteen pixels at a time, compiled for AVX2 and used only
// when the processor has it (the portable build guarantees SSE2 alone).
#include "graphics/blend_rows_avx2.h"

#include <cstring>

#include "graphics/simd_lanes_avx2.h"

#if defined(__x86_64__) || defined(__i386__)

namespace rows {

bool CpuHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

namespace {

// d &= keep for sixteen pixels, written only where that changes a bit (the back buffer's top
// bytes are always 0, so its transparent runs cost no writes).
NIMBRELLE_AVX2 inline void KeepBits(uint32_t* d, __m256i keep) {
    __m256i* dp = reinterpret_cast<__m256i*>(d);
    const __m256i d0 = _mm256_loadu_si256(dp), d1 = _mm256_loadu_si256(dp + 1);
    if (!_mm256_testc_si256(keep, _mm256_or_si256(d0, d1))) {
        _mm256_storeu_si256(dp, _mm256_and_si256(d0, keep));
        _mm256_storeu_si256(dp + 1, _mm256_and_si256(d1, keep));
    }
}

}  // namespace

NIMBRELLE_AVX2 int OverAvx2(uint32_t* d, uint8_t* da, const uint32_t* s, const uint8_t* sa, int n,
                            uint8_t alpha) {
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i alphaVec = _mm256_set1_epi16(alpha);
    const __m256i mask = _mm256_set1_epi32(0x00FFFFFF);
    const __m128i ones = _mm_set1_epi8(-1), none = _mm_setzero_si128();
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        _mm_prefetch(reinterpret_cast<const char*>(d + i + 256), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(sa + i + 256), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(da + i + 256), _MM_HINT_T0);
        __m128i aBytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sa + i));
        if (alpha != 255) aBytes = simd256::ScaleBytes(aBytes, alphaVec);
        const __m128i dBytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(da + i));
        __m256i* dp = reinterpret_cast<__m256i*>(d + i);
        const __m256i* sp = reinterpret_cast<const __m256i*>(s + i);
        const __m128i aFull = _mm_cmpeq_epi8(aBytes, ones), aZero = _mm_cmpeq_epi8(aBytes, none);
        const __m128i dFull = _mm_cmpeq_epi8(dBytes, ones), dZero = _mm_cmpeq_epi8(dBytes, none);
        // The source colours ahead, only where this block reads its own: where the source is
        // transparent (as around clouds) they would take memory bandwidth for nothing.
        auto prefetchSource = [&] {
            _mm_prefetch(reinterpret_cast<const char*>(s + i + 256), _MM_HINT_T0);
        };
        if (_mm_movemask_epi8(aFull) == 0xFFFF) {
            // Opaque source: its colour, alpha 255.
            prefetchSource();
            _mm256_storeu_si256(dp, _mm256_and_si256(_mm256_loadu_si256(sp), mask));
            _mm256_storeu_si256(dp + 1, _mm256_and_si256(_mm256_loadu_si256(sp + 1), mask));
            std::memset(da + i, 255, 16);
            continue;
        }
        const bool opaqueDst = _mm_movemask_epi8(dFull) == 0xFFFF;
        if (_mm_movemask_epi8(aZero) == 0xFFFF) {
            // Nothing over nothing is black and transparent; over an opaque pixel it keeps it.
            if (_mm_movemask_epi8(dZero) == 0xFFFF) {
                KeepBits(d + i, _mm256_setzero_si256());
                continue;
            }
            if (opaqueDst) {
                KeepBits(d + i, mask);
                continue;
            }
            // Otherwise the formula with a = 0 leaves the alpha (na = k = da) and takes each
            // channel to Div[Mul[c][da]][da].
            const __m256i dA = simd256::PlaneOrder(_mm256_cvtepu8_epi16(dBytes));
            const simd256::DivRecip recip = simd256::MakeDivRecip(dA);
            const simd256::Planes dst =
                simd256::ToPlanes(_mm256_loadu_si256(dp), _mm256_loadu_si256(dp + 1));
            auto channel = [&](__m256i dc) NIMBRELLE_AVX2 {
                return simd256::DivBy(simd256::Mul(dc, dA), recip);
            };
            __m256i out0, out1;
            simd256::FromPlanes(channel(dst.b), channel(dst.g), channel(dst.r), out0, out1);
            _mm256_storeu_si256(dp, out0);
            _mm256_storeu_si256(dp + 1, out1);
            continue;
        }
        prefetchSource();
        // A pixel whose source or destination is opaque gets alpha 255 and the colour
        // Mul[d][k] + Mul[s][a] (at most 255, and Div[n][255] = n); one where both are
        // transparent gets alpha 0 and colour 0, which the same sum gives (k = a = 0). Only the
        // other pixels need the division.
        const __m128i easy = _mm_or_si128(_mm_or_si128(aFull, dFull), _mm_and_si128(aZero, dZero));
        const bool divide = _mm_movemask_epi8(easy) != 0xFFFF;
        const __m256i a = _mm256_cvtepu8_epi16(aBytes);
        const __m256i dA = _mm256_cvtepu8_epi16(dBytes);
        // The destination's weight k = Mul[255 - a][da]; the new alpha Union[da][a] is a + k, as
        // both round the same value a + (255 - a) da / 255, never a tie, from either side.
        const __m256i kPixels = simd256::Mul(_mm256_sub_epi16(full, a), dA);
        const __m256i na = _mm256_add_epi16(a, kPixels);
        const __m256i k = simd256::PlaneOrder(kPixels);
        const __m256i ap = simd256::PlaneOrder(a);
        const simd256::Planes dst =
            simd256::ToPlanes(_mm256_loadu_si256(dp), _mm256_loadu_si256(dp + 1));
        const simd256::Planes src =
            simd256::ToPlanes(_mm256_loadu_si256(sp), _mm256_loadu_si256(sp + 1));
        __m256i out0, out1;
        if (!divide) {
            auto channel = [&](__m256i dc, __m256i sc) NIMBRELLE_AVX2 {
                return _mm256_add_epi16(simd256::Mul(dc, k), simd256::Mul(sc, ap));
            };
            simd256::FromPlanes(channel(dst.b, src.b), channel(dst.g, src.g), channel(dst.r, src.r),
                                out0, out1);
        } else {
            const simd256::DivRecip recip = simd256::MakeDivRecip(simd256::PlaneOrder(na));
            auto channel = [&](__m256i dc, __m256i sc) NIMBRELLE_AVX2 {
                // Mul[dc][k] + Mul[sc][a] <= k + a = na, as Mul[255][y] = y.
                const __m256i sum = _mm256_add_epi16(simd256::Mul(dc, k), simd256::Mul(sc, ap));
                return simd256::DivBy(sum, recip);
            };
            simd256::FromPlanes(channel(dst.b, src.b), channel(dst.g, src.g), channel(dst.r, src.r),
                                out0, out1);
        }
        if (!opaqueDst) {  // an opaque destination keeps its 255s
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(da + i),
                _mm_packus_epi16(_mm256_castsi256_si128(na), _mm256_extracti128_si256(na, 1)));
        }
        _mm256_storeu_si256(dp, out0);
        _mm256_storeu_si256(dp + 1, out1);
    }
    _mm256_zeroupper();
    return i;
}

NIMBRELLE_AVX2 int LerpAlphaAvx2(uint32_t* d, const uint32_t* s, const uint8_t* sa, int n,
                                 uint8_t alpha) {
    const __m256i alphaVec = _mm256_set1_epi16(alpha);
    const __m256i mask = _mm256_set1_epi32(0x00FFFFFF);
    const __m128i ones = _mm_set1_epi8(-1);
    int i = 0;
    // The row loop at a fixed place within a cache line, so that its speed does not change with
    // the length of the code before it (that moved it by up to a fifteenth).
    __asm__ volatile(".p2align 6");
    for (; i + 16 <= n; i += 16) {
        _mm_prefetch(reinterpret_cast<const char*>(d + i + 256), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(s + i + 256), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(sa + i + 256), _MM_HINT_T0);
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sa + i));
        if (alpha != 255) a = simd256::ScaleBytes(a, alphaVec);
        if (simd256::AllBytes(a, _mm_setzero_si128())) {
            KeepBits(d + i, mask);
            continue;
        }
        __m256i* dp = reinterpret_cast<__m256i*>(d + i);
        const __m256i* sp = reinterpret_cast<const __m256i*>(s + i);
        const __m256i s0 = _mm256_loadu_si256(sp), s1 = _mm256_loadu_si256(sp + 1);
        if (simd256::AllBytes(a, ones)) {
            _mm256_storeu_si256(dp, _mm256_and_si256(s0, mask));
            _mm256_storeu_si256(dp + 1, _mm256_and_si256(s1, mask));
            continue;
        }
        _mm256_storeu_si256(dp, simd256::Lerp8(_mm256_loadu_si256(dp), s0, a));
        _mm256_storeu_si256(
            dp + 1, simd256::Lerp8(_mm256_loadu_si256(dp + 1), s1, _mm_unpackhi_epi64(a, a)));
    }
    _mm256_zeroupper();
    return i;
}

}  // namespace rows

#endif

#if !defined(__x86_64__) && !defined(__i386__)
namespace rows {
bool CpuHasAvx2() {
    return false;
}
int OverAvx2(uint32_t*, uint8_t*, const uint32_t*, const uint8_t*, int, uint8_t) {
    return 0;
}
int LerpAlphaAvx2(uint32_t*, const uint32_t*, const uint8_t*, int, uint8_t) {
    return 0;
}
}  // namespace rows
#endif
