// The blend tables, the operators, and the proof that the SSE2 lanes and row kernels give the
// tables' bytes for every operand pair.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "graphics/blend_rows.h"
#include "graphics/blend_tables.h"
#include "graphics/simd_lanes.h"

namespace {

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
    // Over: every (destination alpha, source alpha) pair.
    for (int dAlpha = 0; dAlpha < 256; ++dAlpha) {
        for (int i = 0; i < 256; ++i) {
            d[i] = uint32_t(i) | uint32_t((i * 11) & 255) << 8 | uint32_t(dAlpha) << 16;
            s[i] = uint32_t(255 - i) | uint32_t(dAlpha ^ i) << 8 | uint32_t((i * 5) & 255) << 16;
            sa[i] = uint8_t(i);
            da[i] = refA[i] = uint8_t(dAlpha);
            ref[i] = Over(d[i], s[i], &refA[i], sa[i]);
        }
        rows::Over(d.data(), da.data(), s.data(), sa.data(), 256, 255);
        ASSERT_EQ(d, ref) << "Over " << dAlpha;
        ASSERT_EQ(da, refA) << "Over alpha " << dAlpha;
    }
    std::mt19937 rng(1234);
    for (int round = 0; round < 2000; ++round) {
        const int n = int(rng() % 37);
        const uint8_t alpha = uint8_t(rng() % 3 == 0 ? 255 : rng());
        for (int i = 0; i < n; ++i) {
            d[i] = rng();
            s[i] = rng();
            // Runs of 0 and 255 reach the kernels' shortcuts.
            const int kind = int(rng() % 4);
            sa[i] = kind == 0 ? 0 : kind == 1 ? 255 : uint8_t(rng());
            const int dk = int(rng() % 4);
            da[i] = refA[i] = dk == 0 ? 0 : dk == 1 ? 255 : uint8_t(rng());
        }
        std::vector<uint32_t> d2(d.begin(), d.begin() + n), expect(n), expectL(n);
        for (int i = 0; i < n; ++i) {
            expect[i] = Over(d[i], s[i], &refA[i], Tables().Mul[alpha][sa[i]]);
            expectL[i] = Lerp(d[i], s[i], Tables().Mul[alpha][sa[i]]);
        }
        rows::Over(d.data(), da.data(), s.data(), sa.data(), n, alpha);
        rows::LerpAlpha(d2.data(), s.data(), sa.data(), n, alpha);
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(d[i], expect[i]);
            ASSERT_EQ(da[i], refA[i]);
            ASSERT_EQ(d2[i], expectL[i]);
        }
    }
}

}  // namespace
