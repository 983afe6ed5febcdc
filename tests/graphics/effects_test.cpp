/*
 * Checks the effect routines (Blur, Shade and its rectangle and lighten forms, MultiplyAlpha,
 * DrawFaded, DrawReflection) and the resize rule and ResizeInto against expected values. Some
 * expectations come from small hand-written models, such as ReferencePass for the blur and a ramp
 * lambda for the fade. Others come from the shared Mul and Inv blend tables. Effects given nullptr
 * work on the fixture's back buffer, whose size several tests reset with Init. DrawFaded draws
 * onto the current target, so one test first makes the back buffer the target with an opacity-0
 * Draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "gfx_fixture.h"
#include "graphics/blend_tables.h"
#include "graphics/blur.h"
#include "graphics/draw.h"
#include "graphics/fade.h"
#include "graphics/resize.h"
#include "graphics/shade.h"

namespace {

class EffectsTest : public GfxTest {};

// A plain in-place pass written from the rule, to check the engine's pass against.
void ReferencePass(CSurface& s, int d) {
    const int w = s.Width(), h = s.Height();
    auto at = [&](int x, int y) { return s.Row(std::clamp(y, 0, h - 1))[std::clamp(x, 0, w - 1)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p[4] = {at(x - d, y - d), at(x + d, y - d), at(x - d, y + d),
                                   at(x + d, y + d)};
            uint32_t out = 0;
            // Only the three low bytes are averaged; the top byte of the result is always zero.
            for (int shift = 0; shift < 24; shift += 8) {
                unsigned sum = 0;
                for (uint32_t v : p) sum += (v >> shift) & 0xFF;
                // The average truncates; for example 10 + 11 + 12 + 13 = 46 gives 11.
                out |= (sum >> 2) << shift;
            }
            s.Row(y)[x] = out;
        }
}

TEST_F(EffectsTest, BlurOneByOneAndUniform) {
    CSurface one;
    ASSERT_TRUE(one.Create(1, 1, true));
    one.Row(0)[0] = 0x00123456;
    one.AlphaRow(0)[0] = 99;
    // On a 1x1 surface all four clamped neighbours are the pixel itself, so colour and alpha stay
    // as they were.
    Blur(&one, 5);
    EXPECT_EQ(one.Row(0)[0], 0x00123456u);
    EXPECT_EQ(one.AlphaRow(0)[0], 99);
    CSurface flat;
    ASSERT_TRUE(flat.Create(13, 7, true));
    Fill(flat, 0x00406080, 77);
    Blur(&flat, 3);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x) {
            ASSERT_EQ(flat.Row(y)[x], 0x00406080u);
            ASSERT_EQ(flat.AlphaRow(y)[x], 77);
        }
}

TEST_F(EffectsTest, BlurAppliesDistancesInOrderInPlace) {
    std::mt19937 rng(7);
    CSurface a, ref, reversed;
    ASSERT_TRUE(a.Create(17, 11, false));
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 17; ++x) a.Row(y)[x] = rng() & 0x00FFFFFF;
    ASSERT_TRUE(a.CopyTo(ref));
    ASSERT_TRUE(a.CopyTo(reversed));
    Blur(&a, 3);
    // The engine's Blur at distance 3 must equal passes at 1, 2 and 3 in that order; the reversed
    // order gives a different image, which shows that order matters.
    for (int d : {1, 2, 3}) ReferencePass(ref, d);
    for (int d : {3, 2, 1}) ReferencePass(reversed, d);
    EXPECT_EQ(Checksum(a), Checksum(ref));
    EXPECT_NE(Checksum(a), Checksum(reversed));
    const uint64_t before = Checksum(a);
    // A distance of 0 leaves the surface unchanged.
    Blur(&a, 0);
    EXPECT_EQ(Checksum(a), before);
}

TEST_F(EffectsTest, ShadeEnds) {
    CSurface s;
    ASSERT_TRUE(s.Create(7, 3, false));
    Fill(s, 0xFF8090A0);
    Shade(&s, 0);
    // Shade at 0 leaves the pixel whole, top byte included.
    EXPECT_EQ(s.Row(2)[6], 0xFF8090A0u);  // untouched, top byte included
    Shade(&s, 100);
    const uint8_t* inv = Tables().Inv[100];
    // Each channel is mapped through Inv[100], and the expected value has no top byte.
    EXPECT_EQ(s.Row(1)[3], uint32_t(inv[0x80]) << 16 | uint32_t(inv[0x90]) << 8 | inv[0xA0]);
    Shade(&s, 255);
    EXPECT_EQ(s.Row(0)[0], 0u);
    Fill(BackBuffer(), 0x00FFFFFF);
    // With nullptr the back buffer is shaded; (63,47) is its last pixel.
    Shade(nullptr, 255);
    EXPECT_EQ(BackBuffer().Row(47)[63], 0u);
}

TEST_F(EffectsTest, RectanglesAreCutToTheSurface) {
    CSurface s;
    ASSERT_TRUE(s.Create(4, 4, false));
    Fill(s, 0x00FFFFFF);
    // The rectangle reaches far past the 4x4 surface and is cut to it, so only pixels from (2,2)
    // onward darken.
    ShadeRect(2, 2, 100, 100, &s, 255);
    EXPECT_EQ(s.Row(3)[3], 0u);
    EXPECT_EQ(s.Row(1)[3], 0x00FFFFFFu);
    LightenRect(-10, -10, 12, 12, &s, 255);
    EXPECT_EQ(s.Row(1)[1], 0x00FFFFFFu);
    Lighten(&s, 128);
    // Pixel (3,3) was darkened to 0 above, so lightening at 128 gives the blend from 0 toward
    // white.
    EXPECT_EQ(s.Row(3)[3], Lerp(0, 0x00FFFFFF, 128));
}

TEST_F(EffectsTest, MultiplyAlpha) {
    CSurface mask, dst;
    ASSERT_TRUE(mask.Create(3, 2, true));
    ASSERT_TRUE(dst.Create(5, 5, true));  // larger than the mask: only the overlap changes
    Fill(mask, 0, 0);
    Fill(dst, 0, 200);
    // At opacity 255 the alpha stays at 200. At 64 it becomes Mul[200][64], but only where the 3x2
    // mask overlaps; (4,4) outside the mask keeps 200.
    MultiplyAlpha(mask, dst, 255);
    EXPECT_EQ(dst.AlphaRow(1)[2], 200);
    MultiplyAlpha(mask, dst, 64);
    EXPECT_EQ(dst.AlphaRow(1)[2], Tables().Mul[200][64]);
    EXPECT_EQ(dst.AlphaRow(4)[4], 200);
    MultiplyAlpha(mask, dst, 0);
    EXPECT_EQ(dst.AlphaRow(0)[0], 0);
}

TEST_F(EffectsTest, DrawFadedRampAcross400Columns) {
    Init(400, 4);
    CSurface cloud;
    ASSERT_TRUE(cloud.Create(400, 1, true));
    Fill(cloud, 0x00FFFFFF, 255);
    // The opacity-0 Draw changes no pixel but sets the back buffer as the target DrawFaded uses.
    Draw(cloud, 0, 0, nullptr, 0);  // makes the back buffer the current target
    DrawFaded(cloud, 0, 1, 200);
    const uint32_t* row = BackBuffer().Row(1);
    auto level = [&](int i) { return int(row[i] & 0xFF); };
    // The ramp rises over the first quarter (100 columns) with rounding; for example column 1
    // gives (200 + 50) / 100 = 2.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(level(i), (i * 200 + 50) / 100) << i;
    EXPECT_EQ(level(399), level(0));
    // The fall mirrors the rise: column 399 matches column 0, and column 301 matches column 98.
    EXPECT_EQ(level(301), level(98));
    for (int i = 100; i <= 300; ++i) EXPECT_EQ(level(i), 200) << i;
    EXPECT_EQ(BackBuffer().Row(0)[200], 0u);
}

// Pictures partly outside the view, over varied colours and opacities: each pixel is the Lerp
// with Mul[ramp][alpha], the ramp of the view's column (rising over the first quarter, falling
// over the last).
TEST_F(EffectsTest, DrawFadedMatchesTheRampPixelByPixel) {
    // The 240x3 back buffer holds the 720 pixels compared below.
    Init(240, 3);
    std::mt19937 rng(7);
    CSurface cloud;
    ASSERT_TRUE(cloud.Create(300, 3, true));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 300; ++x) {
            cloud.Row(y)[x] = rng() & 0x00FFFFFF;
            // Every third column is fully transparent, other multiples of 7 are opaque, and the
            // rest are random.
            cloud.AlphaRow(y)[x] = uint8_t(x % 3 == 0 ? 0 : x % 7 == 0 ? 255 : rng());
        }
    const int q = 240 / 4;
    auto ramp = [&](int col, int alpha) {
        // Columns past 240 - q mirror to 239 - col, so column 239 ramps like column 0. The rise
        // rounds, so i = 30 at alpha 255 gives (15300 + 60) / 120 = 128.
        const int i = col <= 240 - q ? col : 239 - col;
        return i < q ? uint8_t((2 * i * alpha + q) / (2 * q)) : uint8_t(alpha);
    };
    // The offsets put the picture's start left of the view, at its edge, inside it, and far enough
    // right that it runs past the view.
    for (int x : {-150, -30, 0, 37, 200}) {
        for (int alpha : {255, 130}) {
            for (int y = 0; y < 3; ++y)
                for (int col = 0; col < 240; ++col) BackBuffer().Row(y)[col] = rng() & 0x00FFFFFF;
            std::vector<uint32_t> expect(BackBuffer().Pixels(), BackBuffer().Pixels() + 720);
            for (int y = 0; y < 3; ++y)
                for (int col = std::max(0, x); col < std::min(240, x + 300); ++col) {
                    const uint8_t a = Tables().Mul[ramp(col, alpha)][cloud.AlphaRow(y)[col - x]];
                    expect[size_t(y) * 240 + col] =
                        Lerp(expect[size_t(y) * 240 + col], cloud.Row(y)[col - x], a);
                }
            DrawFaded(cloud, x, 0, alpha);
            ASSERT_EQ(std::vector<uint32_t>(BackBuffer().Pixels(), BackBuffer().Pixels() + 720),
                      expect)
                << x << " " << alpha;
        }
    }
}

TEST_F(EffectsTest, ReflectionIsMirroredAndFaded) {
    Init(10, 100);
    CSurface panel;
    ASSERT_TRUE(panel.Create(2, 3, true));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) {
            panel.Row(y)[x] = uint32_t(0x10 * (y + 1));
            panel.AlphaRow(y)[x] = 255;
        }
    SetMirrorLine(50);
    // Panel rows 0 to 2 lie on back-buffer rows 47 to 49. The reflection starts at row 50 with the
    // panel's bottom row (0x30) at fade[0], then goes upward through the panel, so rows 49 and 53
    // stay empty.
    DrawReflection(panel, 4, 47, 255);  // panel's bottom on the mirror line: reflection at 50
    const auto& fade = Gfx().fadeTable;
    EXPECT_EQ(BackBuffer().Row(50)[4], Lerp(0, 0x30, fade[0]));
    EXPECT_EQ(BackBuffer().Row(51)[4], Lerp(0, 0x20, fade[1]));
    EXPECT_EQ(BackBuffer().Row(52)[5], Lerp(0, 0x10, fade[2]));
    EXPECT_EQ(BackBuffer().Row(53)[4], 0u);
    EXPECT_EQ(BackBuffer().Row(49)[4], 0u);
    DrawReflection(panel, 8, 97, 255);  // mostly below the back buffer: cut, no stray writes
}

TEST(Resize, RuleChoice) {
    // A width ratio of 0.4 picks box averaging even though the height is unchanged, and 0.6 picks
    // bilinear.
    EXPECT_EQ(ChooseResizeRule(100, 100, 40, 100), ResizeRule::kBoxAverage);
    EXPECT_EQ(ChooseResizeRule(100, 100, 60, 100), ResizeRule::kBilinear);
    // A ratio of exactly 0.5 on both axes still picks box averaging, while 0.75 picks bilinear.
    EXPECT_EQ(ChooseResizeRule(200, 100, 100, 50), ResizeRule::kBoxAverage);  // exactly 0.5
    EXPECT_EQ(ChooseResizeRule(200, 100, 150, 75), ResizeRule::kBilinear);
}

TEST(Resize, BoxAverageAndEmptyBoxes) {
    CSurface src, dst;
    ASSERT_TRUE(src.Create(4, 2, true));
    for (int x = 0; x < 4; ++x) {
        src.Row(0)[x] = uint32_t(x * 10);
        src.Row(1)[x] = uint32_t(x * 10 + 1);
        src.AlphaRow(0)[x] = uint8_t(x * 50);
        src.AlphaRow(1)[x] = 255;
    }
    ASSERT_TRUE(dst.Create(2, 1, true));
    // Each output pixel averages a 2x2 box with truncation: colours (0 + 10 + 1 + 11) / 4 = 5,
    // alphas (0 + 50 + 255 + 255) / 4 = 140.
    ResizeInto(dst, src);
    EXPECT_EQ(dst.Row(0)[0], uint32_t((0 + 10 + 1 + 11) / 4));
    EXPECT_EQ(dst.AlphaRow(0)[0], (0 + 50 + 255 + 255) / 4);
    // Wider but at most half as high: boxes on the wide axis hold no whole pixel; each takes
    // the source column under its centre.
    CSurface tall, wide;
    ASSERT_TRUE(tall.Create(2, 8, false));
    for (int y = 0; y < 8; ++y) tall.Row(y)[0] = 0x10, tall.Row(y)[1] = 0x20;
    ASSERT_TRUE(wide.Create(8, 2, false));
    // Destination column 3 has its centre at 3.5 of 8, which is source x 0.875 and so column 0.
    // Column 4 has its centre at 4.5, which is x 1.125 and so column 1.
    ResizeInto(wide, tall);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(wide.Row(1)[x], x < 4 ? 0x10u : 0x20u) << x;
}

}  // namespace
