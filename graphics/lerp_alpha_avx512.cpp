/*
 * Blends the row in groups of eight pixels under a lane mask that covers only the pixels left, so
 * no group reads or writes past n. A group whose scaled alphas are all zero skips the blend.
 */
#include "graphics/lerp_alpha_avx512.h"

#include "graphics/simd_lanes_avx2.h"
#include "graphics/simd_lanes_avx512.h"

#if defined(__x86_64__) || defined(__i386__)

namespace rows {

NIMBRELLE_AVX512 void LerpAlphaMasked(uint32_t* d, const uint32_t* s, const uint8_t* sa, int n,
                                      uint8_t alpha) {
    const __m256i mask = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i alphaVec = _mm256_set1_epi16(alpha);
    for (int i = 0; i < n; i += 8) {
        // With 3 pixels left the mask is 0b111.
        const __mmask8 k = n - i >= 8 ? __mmask8(0xFF) : __mmask8((1u << (n - i)) - 1);
        __m128i a = _mm_maskz_loadu_epi8(k, sa + i);
        // The per-pixel alpha is scaled by the overall alpha only when that is below 255.
        if (alpha != 255) a = simd256::ScaleBytes(a, alphaVec);
        const __m256i dv = _mm256_maskz_loadu_epi32(k, d + i);
        if (_mm_mask_cmpeq_epi8_mask(k, a, _mm_setzero_si128()) == k) {
            // Transparent: the pixels keep their colour, written only where that changes a bit.
            if (_mm256_mask_test_epi32_mask(k, dv, _mm256_set1_epi32(int32_t(0xFF000000))))
                _mm256_mask_storeu_epi32(d + i, k, _mm256_and_si256(dv, mask));
            continue;
        }
        const __m256i sv = _mm256_maskz_loadu_epi32(k, s + i);
        _mm256_mask_storeu_epi32(d + i, k, simd256::Lerp8(dv, sv, a));
    }
    // Clears the upper register halves so that SSE code running after the return pays no
    // transition cost.
    _mm256_zeroupper();
}

}  // namespace rows

#else

namespace rows {
void LerpAlphaMasked(uint32_t*, const uint32_t*, const uint8_t*, int, uint8_t) {}
}  // namespace rows

#endif
