// The blend tables, the operators, and the proof that the SSE2 lanes and row kernels give the
// tables' bytes for every operand pair.
#include <gtest/gtest.h>

// GCC 12's AVX-512 headers pass undefined vectors as the masked-off operands of unmasked
// intrinsics, which it then reports as maybe uninitialized.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <algorithm>
#include <random>
#include <vector>

#include "graphics/blend_rows.h"
#include "graphics/blend_rows_avx2.h"
#include "graphics/blend_rows_avx512.h"
#include "graphics/blend_tables.h"
#include "graphics/sampling.h"
#include "graphics/simd_lanes.h"
#include "graphics/simd_lanes_avx2.h"
#include "graphics/simd_lanes_avx512.h"

namespace {

using OverKernel = void (*)(uint32_t*, uint8_t*, const uint32_t*, const uint8_t*, int, uint8_t);
// The widest kernel the processor runs, the AVX2 one (on a processor that also has AVX-512), and
// the SSE2 one.
void OverWithoutAvx512(uint32_t* d, uint8_t* da, const uint32_t* s, const uint8_t* sa, int n,
                       uint8_t alpha) {
    const int done = rows::CpuHasAvx2() ? rows::OverAvx2(d, da, s, sa, n, alpha) : 0;
    rows::OverPortable(d + done, da + done, s + done, sa + done, n - done, alpha);
}
const OverKernel kOverKernels[] = {&rows::Over, &OverWithoutAvx512, &rows::OverPortable};

TEST(BlendTables, KnownValues) {
    const BlendTables& t = Tables();
    for (int x = 0; x < 256; ++x) {
        EXPECT_EQ(t.Mul[255][x], x);
        EXPECT_EQ(t.Mul[0][x], 0);
        EXPECT_EQ(t.Union[0][x], x);
        EXPECT_EQ(t.Union[255][x], 255);
        EXPECT_EQ(t.Div[x][0], 0);
        EXPECT_EQ(t.Div[x][255], x);
        EXPECT_EQ(t.Inv[0][x], x);
        EXPECT_EQ(t.Inv[255][x], 0);
    }
    EXPECT_EQ(t.Mul[128][128], 64);   // 64.25
    EXPECT_EQ(t.Mul[100][200], 78);   // 78.43
    EXPECT_EQ(t.Div[1][2], 128);      // 127.5 rounds up
    EXPECT_EQ(t.Div[200][100], 255);  // clamped
    EXPECT_EQ(t.Inv[51][100], 80);
}

TEST(BlendOperators, LerpEnds) {
    const uint32_t dst = 0xFF123456, src = 0xAB654321;
    EXPECT_EQ(Lerp(dst, src, 0), 0x00123456u);
    EXPECT_EQ(Lerp(dst, src, 255), 0x00654321u);
    EXPECT_EQ(Lerp(0x000000FF, 0x00000000, 128), 0x0000007Fu);  // Mul[255][127] + 0
}

TEST(BlendOperators, OverOntoTransparentAndOpaque) {
    // Low opacities lose precision in Mul and Div; from 128 on the colour is back within one.
    for (int a : {128, 129, 200, 254, 255}) {
        uint8_t da = 0;
        const uint32_t c = Over(0x00FFFFFF, 0x00804020, &da, uint8_t(a));
        EXPECT_EQ(da, a);
        EXPECT_NEAR(int((c >> 16) & 0xFF), 0x80, 1) << a;
        EXPECT_NEAR(int((c >> 8) & 0xFF), 0x40, 1) << a;
        EXPECT_NEAR(int(c & 0xFF), 0x20, 1) << a;
        uint8_t opaque = 255;
        Over(0x00FFFFFF, 0x00804020, &opaque, uint8_t(a));
        EXPECT_EQ(opaque, 255);
    }
    uint8_t none = 0;
    EXPECT_EQ(Over(0x00FFFFFF, 0x00FFFFFF, &none, 0), 0u);  // nothing over nothing is black
}

#if defined(__SSE2__)
// Every lane helper against its table for all 65,536 operand pairs.
TEST(SimdExactness, LanesMatchTablesForAllPairs) {
    const BlendTables& t = Tables();
    for (int x = 0; x < 256; ++x) {
        for (int y0 = 0; y0 < 256; y0 += 8) {
            const __m128i xv = _mm_set1_epi16(short(x));
            const __m128i yv =
                _mm_setr_epi16(short(y0), short(y0 + 1), short(y0 + 2), short(y0 + 3),
                               short(y0 + 4), short(y0 + 5), short(y0 + 6), short(y0 + 7));
            alignas(16) uint16_t mul[8], uni[8], div[8];
            _mm_store_si128(reinterpret_cast<__m128i*>(mul), simd::Mul(xv, yv));
            _mm_store_si128(reinterpret_cast<__m128i*>(uni), simd::Union(xv, yv));
            _mm_store_si128(reinterpret_cast<__m128i*>(div), simd::Div(xv, yv));
            for (int k = 0; k < 8; ++k) {
                const int y = y0 + k;
                ASSERT_EQ(mul[k], t.Mul[x][y]) << x << " " << y;
                ASSERT_EQ(mul[k], t.Inv[255 - y][x]) << x << " " << y;
                ASSERT_EQ(uni[k], t.Union[x][y]) << x << " " << y;
                ASSERT_EQ(div[k], t.Div[x][y]) << x << " " << y;
            }
        }
    }
    // The division the Over kernels use: numerators up to 510 (a sum of two products), clamped
    // like Div, for every denominator; 0 / 0 is the only division by 0 it meets.
    for (int n = 0; n <= 510; ++n) {
        for (int d0 = 0; d0 < 256; d0 += 8) {
            const __m128i dv =
                _mm_add_epi16(_mm_set1_epi16(short(d0)), _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7));
            alignas(16) uint16_t q[8];
            _mm_store_si128(reinterpret_cast<__m128i*>(q),
                            simd::DivBy(_mm_set1_epi16(short(n)), simd::MakeDivRecip(dv)));
            for (int k = 0; k < 8; ++k) {
                if (d0 + k == 0 && n > 0) continue;
                ASSERT_EQ(q[k], t.Div[std::min(n, 255)][d0 + k]) << n << " " << d0 + k;
            }
        }
    }
}

// The AVX2 lane helpers against the tables for all 65,536 pairs, where the processor has AVX2.
NIMBRELLE_AVX2 void CheckAvx2Lanes(int x, const BlendTables& t) {
    const __m256i xv = _mm256_set1_epi16(short(x));
    for (int y0 = 0; y0 < 256; y0 += 16) {
        const __m256i yv = _mm256_add_epi16(
            _mm256_set1_epi16(short(y0)),
            _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
        alignas(32) uint16_t mul[16], uni[16], div[16];
        _mm256_store_si256(reinterpret_cast<__m256i*>(mul), simd256::Mul(xv, yv));
        _mm256_store_si256(reinterpret_cast<__m256i*>(uni), simd256::Union(xv, yv));
        _mm256_store_si256(reinterpret_cast<__m256i*>(div), simd256::Div(xv, yv));
        for (int k = 0; k < 16; ++k) {
            const int y = y0 + k;
            ASSERT_EQ(mul[k], t.Mul[x][y]) << x << " " << y;
            ASSERT_EQ(uni[k], t.Union[x][y]) << x << " " << y;
            ASSERT_EQ(div[k], t.Div[x][y]) << x << " " << y;
        }
    }
    // DivBy where the Over kernel uses it: numerators up to the denominator (0 / 0 included).
    for (int d0 = 0; d0 < 256; d0 += 16) {
        const __m256i dv = _mm256_add_epi16(
            _mm256_set1_epi16(short(d0)),
            _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
        alignas(32) uint16_t q[16];
        _mm256_store_si256(reinterpret_cast<__m256i*>(q),
                           simd256::DivBy(_mm256_set1_epi16(short(x)), simd256::MakeDivRecip(dv)));
        for (int k = 0; k < 16; ++k) {
            if (x <= d0 + k) {
                ASSERT_EQ(q[k], t.Div[x][d0 + k]) << x << " " << d0 + k;
            }
        }
    }
}

TEST(SimdExactness, Avx2LanesMatchTablesForAllPairs) {
    if (!rows::CpuHasAvx2()) GTEST_SKIP() << "no AVX2";
    for (int x = 0; x < 256; ++x) {
        CheckAvx2Lanes(x, Tables());
        if (HasFatalFailure()) return;
    }
}

// The AVX-512 lane helpers likewise, thirty-two pairs at a time.
NIMBRELLE_AVX512 void CheckAvx512Lanes(int x, const BlendTables& t) {
    alignas(64) uint16_t lanes[32];
    for (int k = 0; k < 32; ++k) lanes[k] = uint16_t(k);
    const __m512i step = _mm512_load_si512(lanes);
    const __m512i xv = _mm512_set1_epi16(short(x));
    for (int y0 = 0; y0 < 256; y0 += 32) {
        const __m512i yv = _mm512_add_epi16(_mm512_set1_epi16(short(y0)), step);
        alignas(64) uint16_t mul[32], uni[32], div[32], by[32], byHalf[32];
        _mm512_store_si512(mul, simd512::Mul(xv, yv));
        _mm512_store_si512(uni, simd512::Union(xv, yv));
        _mm512_store_si512(div, simd512::Div(xv, yv));
        // DivBy where the Over kernel uses it, numerators up to the denominator (0 / 0 included),
        // with the reciprocals from the table and, where the processor has them, from
        // half-precision lanes.
        _mm512_store_si512(by, simd512::DivBy(xv, simd512::MakeDivRecip(yv)));
        const bool half = rows::CpuHasAvx512Fp16();
        if (half) {
            const simd512::Constants c = simd512::MakeConstants();
            _mm512_store_si512(byHalf, simd512::DivBy(xv, simd512::MakeDivRecipHalf(yv, c), c));
        }
        for (int k = 0; k < 32; ++k) {
            const int y = y0 + k;
            ASSERT_EQ(mul[k], t.Mul[x][y]) << x << " " << y;
            ASSERT_EQ(uni[k], t.Union[x][y]) << x << " " << y;
            ASSERT_EQ(div[k], t.Div[x][y]) << x << " " << y;
            if (x <= y) {
                ASSERT_EQ(by[k], t.Div[x][y]) << x << " " << y;
                if (half) {
                    ASSERT_EQ(byHalf[k], t.Div[x][y]) << x << " " << y;
                }
            }
        }
    }
}

TEST(SimdExactness, Avx512LanesMatchTablesForAllPairs) {
    if (!rows::CpuHasAvx512()) GTEST_SKIP() << "no AVX-512";
    for (int x = 0; x < 256; ++x) {
        CheckAvx512Lanes(x, Tables());
        if (HasFatalFailure()) return;
    }
}

// The bilinear sample against the scalar sum for every pair of channel bytes (u, v), placed in
// all four corners in turn, at the fractions where the weights reach their ends (w00 = 32768 at
// fx = fy = 0, the only weight beyond a signed 16-bit factor).
TEST(SimdExactness, BilinearSampleMatchesScalarSumForAllPairs) {
    const int fractions[] = {0, 1, 2, 16383, 16384, 32766, 32767};
    for (int fx : fractions) {
        for (int fy : fractions) {
            const int w11 = int(uint32_t(fx * fy) >> 15), w10 = fy - w11;
            const int w01 = int(uint32_t(fx * (32768 - fy)) >> 15), w00 = 32768 - fy - w01;
            const __m128i w =
                _mm_set_epi16(0, 0, 0, 0, short(w11), short(w10), short(w01), short(w00 - 32768));
            for (int u = 0; u < 256; ++u) {
                for (int v = 0; v < 256; ++v) {
                    // Channels: (p00, p01, p10, p11) = (u, v, u, v), (v, u, 255 - u, 0),
                    // (255, u, v, 255 - v), (0, 255 - u, 255, v).
                    const uint32_t p00 = uint32_t(u | v << 8 | 255 << 16);
                    const uint32_t p01 = uint32_t(v | u << 8 | u << 16 | (255 - u) << 24);
                    const uint32_t p10 = uint32_t(u | (255 - u) << 8 | v << 16 | 255u << 24);
                    const uint32_t p11 = uint32_t(v | (255 - v) << 16 | uint32_t(v) << 24);
                    alignas(16) uint32_t got[4];
                    _mm_store_si128(
                        reinterpret_cast<__m128i*>(got),
                        simd::BilinearSample(_mm_set_epi32(0, 0, int(p01), int(p00)),
                                             _mm_set_epi32(0, 0, int(p11), int(p10)), w));
                    for (int c = 0; c < 4; ++c) {
                        const auto ch = [c](uint32_t p) { return int((p >> (8 * c)) & 0xFF); };
                        const int expect =
                            (ch(p00) * w00 + ch(p01) * w01 + ch(p10) * w10 + ch(p11) * w11) >> 15;
                        ASSERT_EQ(int(got[c]), expect) << fx << " " << fy << " " << u << " " << v;
                    }
                }
            }
        }
    }
}
#endif

// The row kernels against the per-pixel operators: every (channel, opacity) pair occurs in each
// channel position, and random runs cover the fast paths and the tails.
TEST(SimdExactness, RowKernelsMatchOperators) {
    std::vector<uint32_t> d(256), s(256), ref(256);
    std::vector<uint8_t> sa(256), da(256), refA(256);
    for (int a = 0; a < 256; ++a) {
        for (int i = 0; i < 256; ++i) {
            d[i] = uint32_t(i) | uint32_t(255 - i) << 8 | uint32_t(i ^ 0x5A) << 16 | 0xAB000000;
            s[i] = uint32_t((i * 7 + 3) & 255) | uint32_t(i) << 8 | uint32_t(255 - i) << 16;
            ref[i] = Lerp(d[i], s[i], uint8_t(a));
        }
        rows::LerpConst(d.data(), s.data(), 256, uint8_t(a));
        ASSERT_EQ(d, ref) << "LerpConst " << a;
        std::vector<uint8_t> left(256, uint8_t(a)), right(256), product(256);
        for (int i = 0; i < 256; ++i) right[i] = uint8_t(i);
        rows::MulBytes(product.data(), left.data(), right.data(), 256);
        for (int i = 0; i < 256; ++i) ASSERT_EQ(product[i], Tables().Mul[a][i]) << a << " " << i;
        // LerpAlpha, both kernels: every (channel, source alpha) pair at full opacity, and every
        // (opacity, source alpha) pair.
        for (auto lerp : {&rows::LerpAlpha, &rows::LerpAlphaPortable}) {
            for (int i = 0; i < 256; ++i) {
                d[i] = uint32_t(i) | uint32_t(255 - i) << 8 | uint32_t(i ^ 0x5A) << 16 | 0xAB000000;
                s[i] = uint32_t((i * 7 + 3) & 255) | uint32_t(i) << 8 | uint32_t(255 - i) << 16;
                sa[i] = uint8_t(a);
                ref[i] = Lerp(d[i], s[i], uint8_t(a));
            }
            lerp(d.data(), s.data(), sa.data(), 256, 255);
            ASSERT_EQ(d, ref) << "LerpAlpha " << a;
            for (int i = 0; i < 256; ++i) {
                sa[i] = uint8_t(i);
                ref[i] = Lerp(d[i], s[i], Tables().Mul[a][i]);
            }
            lerp(d.data(), s.data(), sa.data(), 256, uint8_t(a));
            ASSERT_EQ(d, ref) << "LerpAlpha opacity " << a;
        }
        for (int i = 0; i < 256; ++i) {
            d[i] = uint32_t(i * 3 & 255) | 0xCD000000;
            ref[i] = Lerp(d[i], 0x00FFFFFF, uint8_t(a));
        }
        rows::LerpSolid(d.data(), 256, 0x00FFFFFF, uint8_t(a));
        ASSERT_EQ(d, ref) << "LerpSolid " << a;
        for (int i = 0; i < 256; ++i) {
            d[i] = uint32_t(i) * 0x010101u | 0x11000000;
            ref[i] = d[i];
            ref[i] = uint32_t(Tables().Inv[a][ref[i] & 0xFF]) * 0x010101u;
        }
        rows::Shade(d.data(), 256, uint8_t(a));
        ASSERT_EQ(d, ref) << "Shade " << a;
    }
    // Over, with and without the AVX2 kernel: every (destination alpha, source alpha) pair.
    for (OverKernel over : kOverKernels) {
        for (int dAlpha = 0; dAlpha < 256; ++dAlpha) {
            for (int i = 0; i < 256; ++i) {
                d[i] = uint32_t(i) | uint32_t((i * 11) & 255) << 8 | uint32_t(dAlpha) << 16;
                s[i] =
                    uint32_t(255 - i) | uint32_t(dAlpha ^ i) << 8 | uint32_t((i * 5) & 255) << 16;
                sa[i] = uint8_t(i);
                da[i] = refA[i] = uint8_t(dAlpha);
                ref[i] = Over(d[i], s[i], &refA[i], sa[i]);
            }
            over(d.data(), da.data(), s.data(), sa.data(), 256, 255);
            ASSERT_EQ(d, ref) << "Over " << dAlpha;
            ASSERT_EQ(da, refA) << "Over alpha " << dAlpha;
        }
        // With an overall opacity: every (opacity, source alpha) pair over mixed destinations.
        for (int alpha = 0; alpha < 256; ++alpha) {
            for (int i = 0; i < 256; ++i) {
                d[i] = uint32_t(i * 13 & 255) | uint32_t(alpha) << 8 | uint32_t(255 - i) << 16;
                s[i] = uint32_t(alpha ^ i) | uint32_t(i) << 8 | uint32_t((i * 3) & 255) << 16;
                sa[i] = uint8_t(i);
                da[i] = refA[i] = uint8_t((i * 37 + alpha) & 255);
                ref[i] = Over(d[i], s[i], &refA[i], Tables().Mul[alpha][sa[i]]);
            }
            over(d.data(), da.data(), s.data(), sa.data(), 256, uint8_t(alpha));
            ASSERT_EQ(d, ref) << "Over opacity " << alpha;
            ASSERT_EQ(da, refA) << "Over opacity alpha " << alpha;
        }
    }
    std::mt19937 rng(1234);
    for (int round = 0; round < 2000; ++round) {
        const int n = int(rng() % 110);
        const uint8_t alpha = uint8_t(rng() % 3 == 0 ? 255 : rng());
        // Runs of 0 and 255 reach the kernels' shortcuts: by pixel, by blocks of thirty-two, or
        // only 0 and 255 mixed pixel by pixel (no division needed, but no uniform block).
        const int mode = int(rng() % 3);
        const uint32_t kinds = mode == 2 ? 2 : 4;
        int kind = 0, dk = 0;
        for (int i = 0; i < n; ++i) {
            d[i] = rng();
            s[i] = rng();
            if (mode != 1 || i % 32 == 0) {
                kind = int(rng() % kinds);
                dk = int(rng() % kinds);
            }
            sa[i] = kind == 0 ? 0 : kind == 1 ? 255 : uint8_t(rng());
            da[i] = refA[i] = dk == 0 ? 0 : dk == 1 ? 255 : uint8_t(rng());
        }
        std::vector<uint32_t> expect(n), expectL(n);
        for (int i = 0; i < n; ++i) {
            expect[i] = Over(d[i], s[i], &refA[i], Tables().Mul[alpha][sa[i]]);
            expectL[i] = Lerp(d[i], s[i], Tables().Mul[alpha][sa[i]]);
        }
        for (OverKernel over : kOverKernels) {
            std::vector<uint32_t> got(d.begin(), d.begin() + n);
            std::vector<uint8_t> gotA(da.begin(), da.begin() + n);
            over(got.data(), gotA.data(), s.data(), sa.data(), n, alpha);
            ASSERT_EQ(got, expect) << round;
            ASSERT_EQ(gotA, std::vector<uint8_t>(refA.begin(), refA.begin() + n)) << round;
        }
        for (auto lerp : {&rows::LerpAlpha, &rows::LerpAlphaPortable}) {
            std::vector<uint32_t> got(d.begin(), d.begin() + n);
            lerp(got.data(), s.data(), sa.data(), n, alpha);
            ASSERT_EQ(got, expectL) << round;
        }
    }
}

// Bilinear rows sampled four channels at once against the per-pixel row: windows of the source,
// enlargements and reductions, a single column or row, and row counts that end mid-group.
TEST(SimdExactness, BilinearRowsMatchScalarRows) {
    std::mt19937 rng(77);
    CSurface src;
    ASSERT_TRUE(src.Create(37, 29, true));
    for (int y = 0; y < src.Height(); ++y) {
        for (int x = 0; x < src.Width(); ++x) {
            src.Row(y)[x] = rng();  // the top byte must not leak into the samples
            // Transparent patches let the blend skip groups; the rest mixes 255 and any value.
            const bool clear = (x / 9 + y / 7) % 3 == 0;
            src.AlphaRow(y)[x] = uint8_t(clear ? 0 : rng() % 3 == 0 ? 255 : rng());
        }
    }
    std::vector<uint32_t> buffer, got(200), expect(200), dst(200), blended(200);
    std::vector<uint8_t> gotA(200), expectA(200), scratchA(200);
    for (int round = 0; round < 400; ++round) {
        const int sx0 = int(rng() % 37), sy0 = int(rng() % 29);
        const int m = 1 + int(rng() % uint32_t(37 - sx0)),
                  rows = 1 + int(rng() % uint32_t(29 - sy0));
        const int n = 1 + int(rng() % 150), h = 1 + int(rng() % 60);
        const int64_t stepX = BilinearStep(m, n), stepY = BilinearStep(rows, h);
        BilinearRows sampler(src, sx0, m, sy0, rows, stepX, n, buffer);
        for (int j = 0; j < h; ++j) {
            BilinearRow(src, sx0, m, sy0, rows, j * stepY, stepX, n, expect.data(), expectA.data());
            for (bool portable : {false, true}) {
                if (portable) {
                    sampler.RowPortable(j * stepY, got.data(), gotA.data());
                } else {
                    sampler.Row(j * stepY, got.data(), gotA.data());
                }
                for (int i = 0; i < n; ++i) {
                    ASSERT_EQ(got[i], expect[i]) << round << " " << j << " " << i << portable;
                    ASSERT_EQ(gotA[i], expectA[i]) << round << " " << j << " " << i << portable;
                }
            }
            // Blended onto a row: Lerp with the sampled alpha scaled by the opacity.
            const uint8_t alpha = uint8_t(round % 2 == 0 ? 255 : rng());
            for (int i = 0; i < n; ++i) {
                dst[i] = blended[i] = rng();
                expect[i] = Lerp(dst[i], expect[i], Tables().Mul[alpha][expectA[i]]);
            }
            sampler.BlendRow(j * stepY, blended.data(), alpha, got.data(), scratchA.data());
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(blended[i], expect[i]) << round << " " << j << " " << i;
        }
    }
}

}  // namespace
