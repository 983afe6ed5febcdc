/*
 * Exercises Draw, DrawScaled, DrawPart and DrawFrame on CSurfaces with and without alpha planes,
 * drawing onto another surface or, when the target is nullptr, onto the fixture's back buffer.
 * Each test reads results back through Row and AlphaRow, or compares a Checksum taken before and
 * after. The draw calls share the fixture's graphics state: the current target, the clip rectangle
 * and the blend mode. Tests that switch to erase mode set it back to normal before they finish.
 * The last test runs seeded random draws, checks the 1:1 ones against a per-pixel model and pins
 * the final back buffer to a fixed checksum.
 */
#include <gtest/gtest.h>

#include <random>

#include "gfx_fixture.h"
#include "graphics/blend_tables.h"
#include "graphics/draw.h"

namespace {

class DrawTest : public GfxTest {};

TEST_F(DrawTest, OpaqueCopySetsDestinationAlpha) {
    CSurface src, dst;
    ASSERT_TRUE(src.Create(3, 2, false));
    ASSERT_TRUE(dst.Create(6, 6, true));
    Fill(src, 0x00112233);
    // An opaque source at full opacity is copied over columns 1 to 3 and rows 1 to 2, and the
    // destination's alpha there becomes 255; row 3 lies outside the copy and stays zero.
    Draw(src, 1, 1, &dst, 255);
    EXPECT_EQ(dst.Row(1)[1], 0x00112233u);
    EXPECT_EQ(dst.AlphaRow(2)[3], 255);
    EXPECT_EQ(dst.AlphaRow(3)[3], 0);
    EXPECT_EQ(dst.Row(3)[3], 0u);
    // Drawing onto a surface also makes it the current target in the shared state.
    EXPECT_EQ(Gfx().target, &dst);
    // Below 255 it blends and leaves the alpha plane alone.
    Draw(src, 4, 4, &dst, 128);
    // The destination pixel here was still zero, so the expected value blends from 0 toward the
    // source at 128.
    EXPECT_EQ(dst.Row(4)[4], Lerp(0, 0x00112233, 128));
    EXPECT_EQ(dst.AlphaRow(4)[4], 0);
}

TEST_F(DrawTest, AlphaSourceOntoBackBufferUsesLerp) {
    CSurface src;
    ASSERT_TRUE(src.Create(2, 1, true));
    src.Row(0)[0] = 0x00FF0000;
    src.Row(0)[1] = 0x0000FF00;
    src.AlphaRow(0)[0] = 100;
    src.AlphaRow(0)[1] = 255;
    Fill(BackBuffer(), 0x000000FF);
    // The pixel with alpha 100 blends blue toward red by 100; the pixel with alpha 255 is replaced
    // outright.
    Draw(src, 0, 0, nullptr, 255);
    EXPECT_EQ(BackBuffer().Row(0)[0], Lerp(0xFF, 0x00FF0000, 100));
    EXPECT_EQ(BackBuffer().Row(0)[1], 0x0000FF00u);
    Draw(src, 0, 1, nullptr, 128);
    // A global opacity below 255 scales each pixel's alpha through the Mul table before the blend.
    EXPECT_EQ(BackBuffer().Row(1)[0], Lerp(0xFF, 0x00FF0000, Tables().Mul[128][100]));
}

TEST_F(DrawTest, ClipEdges) {
    CSurface src;
    ASSERT_TRUE(src.Create(10, 10, false));
    Fill(src, 0x00FFFFFF);
    // The clip's right and bottom values are inclusive: a draw starting at x 41 paints nothing,
    // while x 40 would still be inside.
    SetClip({20, 20, 40, 40});
    // This source spans columns 10 to 19, one short of the clip's left edge at 20.
    Draw(src, 10, 25, nullptr, 255);  // ends exactly at the clip's left edge
    Draw(src, 41, 25, nullptr, 255);  // starts right of it
    auto painted = [] {
        int n = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) n += BackBuffer().Row(y)[x] != 0;
        return n;
    };
    EXPECT_EQ(painted(), 0);
    // Columns 11 to 20 meet the clip only at 20, and rows 15 to 24 meet it at rows 20 to 24, which
    // gives 1 × 5 = 5 painted pixels.
    Draw(src, 11, 15, nullptr, 255);  // one column and five rows visible
    EXPECT_EQ(painted(), 5);
    EXPECT_EQ(BackBuffer().Row(20)[20], 0x00FFFFFFu);
}

TEST_F(DrawTest, AlphaOntoAlphaIsCutToTheDestination) {
    CSurface src, dst;
    ASSERT_TRUE(src.Create(8, 8, true));
    ASSERT_TRUE(dst.Create(5, 5, true));
    Fill(src, 0x00FFFFFF, 255);
    // An alpha destination is cut to its own 5x5 bounds, as in the model's clip test further down.
    // This draw covers columns 0 to 4 and rows 2 to 4, and the next covers columns 3 to 4 and rows
    // 0 to 1; pixel (0,0) is covered by neither.
    Draw(src, -3, 2, &dst, 255);
    Draw(src, 3, -6, &dst, 255);
    EXPECT_EQ(dst.AlphaRow(4)[4], 255);
    EXPECT_EQ(dst.AlphaRow(1)[4], 255);
    EXPECT_EQ(dst.AlphaRow(0)[0], 0);
}

TEST_F(DrawTest, EraseModeCutsColourAndAlpha) {
    CSurface src, dst;
    ASSERT_TRUE(src.Create(1, 1, true));
    ASSERT_TRUE(dst.Create(1, 1, true));
    Fill(dst, 0x00FFFFFF, 0xFF);
    Fill(src, 0x000F0F0F, 0xF0);
    SetBlendMode(kBlendErase);
    // Erase mode clears the source's bits from both planes: 0xFFFFFF & ~0x0F0F0F gives 0xF0F0F0,
    // and 0xFF & ~0xF0 gives 0x0F.
    Draw(src, 0, 0, &dst, 255);
    SetBlendMode(kBlendNormal);
    EXPECT_EQ(dst.Row(0)[0], 0x00F0F0F0u);
    EXPECT_EQ(dst.AlphaRow(0)[0], 0x0F);
}

TEST_F(DrawTest, NearestSamplingRule) {
    CSurface src, dst;
    ASSERT_TRUE(src.Create(3, 1, false));
    ASSERT_TRUE(dst.Create(7, 1, false));
    for (int i = 0; i < 3; ++i) src.Row(0)[i] = uint32_t(i + 1);
    DrawScaled(src, 0, 0, 2, 1, &dst, 255);  // destination i takes ceil((i+1)*3/2) - 1
    EXPECT_EQ(dst.Row(0)[0], 2u);
    EXPECT_EQ(dst.Row(0)[1], 3u);
    // For example, i = 2 gives ceil(9/7) - 1 = 1, which holds the value 2, and i = 4 gives
    // ceil(15/7) - 1 = 2, which holds the value 3.
    DrawScaled(src, 0, 0, 7, 1, &dst, 255);  // ceil((i+1)*3/7) - 1
    const uint32_t want[7] = {1, 1, 2, 2, 3, 3, 3};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(dst.Row(0)[i], want[i]) << i;
}

TEST_F(DrawTest, BilinearNeedsTwoPixelsAndHitsCorners) {
    CSurface src;
    ASSERT_TRUE(src.Create(2, 2, true));
    src.Row(0)[0] = 0x00000000;
    src.Row(0)[1] = 0x000000FF;
    src.Row(1)[0] = 0x0000FF00;
    src.Row(1)[1] = 0x00FF0000;
    Fill(src, 0, -1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) src.AlphaRow(y)[x] = 255;
    // The Fill above cleared every colour, so the three non-black corners are set again.
    src.Row(0)[1] = 0xFF;
    src.Row(1)[0] = 0xFF00;
    src.Row(1)[1] = 0xFF0000;
    const uint64_t before = Checksum(BackBuffer());
    // A scaled size of 1 on either axis draws nothing here, so the checksum must not change.
    DrawScaled(src, 0, 0, 1, 5, nullptr, 255);
    DrawScaled(src, 0, 0, 5, 1, nullptr, 255);
    EXPECT_EQ(Checksum(BackBuffer()), before);
    DrawScaled(src, 0, 0, 3, 3, nullptr, 255);
    // In the 3x3 enlargement each corner lands exactly on a source corner, so no blending shows
    // there.
    EXPECT_EQ(BackBuffer().Row(0)[2], 0xFFu);
    EXPECT_EQ(BackBuffer().Row(2)[0], 0xFF00u);
    EXPECT_EQ(BackBuffer().Row(2)[2], 0xFF0000u);
    // Centre: each weight 8192 -> (255 * 8192) >> 15 = 63 per channel.
    EXPECT_EQ(BackBuffer().Row(1)[1], 0x003F3F3Fu);
}

TEST_F(DrawTest, FrameNineGrid) {
    CSurface src, dst;
    ASSERT_TRUE(src.Create(5, 5, true));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            src.Row(y)[x] = uint32_t(y * 5 + x);
            src.AlphaRow(y)[x] = 255;
        }
    ASSERT_TRUE(dst.Create(9, 7, true));
    // With 2-pixel corners, the 2x2 corners are copied as they are. The single middle source
    // column (x 2) stretches over destination columns 2 to 6, and the middle source row (y 2)
    // stretches over rows 2 to 4, so (4,3) takes source (2,2), which holds 12.
    DrawFrame(src, 0, 0, 9, 7, 2, 2, &dst, 255);
    EXPECT_EQ(dst.Row(0)[0], 0u);
    EXPECT_EQ(dst.Row(0)[8], 4u);
    EXPECT_EQ(dst.Row(6)[8], 24u);
    EXPECT_EQ(dst.Row(6)[0], 20u);
    EXPECT_EQ(dst.Row(0)[4], 2u);   // top edge: the one middle column stretched
    EXPECT_EQ(dst.Row(3)[4], 12u);  // centre
    CSurface opaque;
    ASSERT_TRUE(opaque.Create(5, 5, false));
    const uint64_t before = Checksum(dst);
    // DrawFrame with a source that has no alpha plane leaves the destination exactly as it was.
    DrawFrame(opaque, 0, 0, 9, 7, 2, 2, &dst, 255);
    EXPECT_EQ(Checksum(dst), before);
}

// Seeded random composites over every variant and both blend modes: any change in the
// arithmetic changes the checksum. The 1:1 draws are also checked against a per-pixel model.
TEST_F(DrawTest, RandomCompositeChecksum) {
    // Re-creates the back buffer at 97 by 61 for this test.
    Init(97, 61);
    // The fixed seed makes the sequence reproducible. Any change to the number or order of rng()
    // calls below also changes the expected checksum at the end.
    std::mt19937 rng(20240611);
    auto randomSurface = [&](CSurface& s, bool alpha) {
        ASSERT_TRUE(s.Create(1 + int(rng() % 40), 1 + int(rng() % 30), alpha));
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) {
                s.Row(y)[x] = rng();
                if (alpha) s.AlphaRow(y)[x] = uint8_t(rng() % 3 == 0 ? 255 : rng());
            }
    };
    CSurface layer;
    ASSERT_TRUE(layer.Create(50, 40, true));
    for (int step = 0; step < 400; ++step) {
        CSurface src;
        randomSurface(src, rng() % 2 == 0);
        const bool ontoLayer = rng() % 2 == 0;
        CSurface* dst = ontoLayer ? &layer : nullptr;
        const int alpha = rng() % 4 == 0 ? 255 : int(rng() % 256);
        // Positions run from -30 to 89 and -20 to 69, and sizes can be zero, so many draws cross
        // or miss the edges.
        const int x = int(rng() % 120) - 30, y = int(rng() % 90) - 20;
        const int w = int(rng() % 70), h = int(rng() % 50);
        SetBlendMode(rng() % 10 == 0 ? kBlendErase : kBlendNormal);
        if (rng() % 5 == 0)
            SetClip({int(rng() % 30), int(rng() % 30), 60 + int(rng() % 40), 70});
        else
            SetClip({0, 0, 96, 60});
        switch (rng() % 4) {
            case 0: {
                // Model of the 1:1 draw without clipping surprises: compute expected pixels.
                CSurface before;
                CSurface& d = dst ? *dst : BackBuffer();
                // Snapshot of the destination before the draw, used as the model's starting
                // pixels.
                ASSERT_TRUE(d.CopyTo(before));
                const GfxRect clip = GetClip();
                const bool erase = Gfx().blendMode == kBlendErase;
                Draw(src, x, y, dst, alpha);
                for (int sy = 0; sy < src.Height(); ++sy)
                    for (int sx = 0; sx < src.Width(); ++sx) {
                        const int dx = x + sx, dy = y + sy;
                        if (dx < 0 || dy < 0 || dx >= d.Width() || dy >= d.Height()) continue;
                        // The clip rectangle only applies when the destination has no alpha plane;
                        // alpha surfaces are cut only to their own size.
                        if (!d.HasAlpha() && (dx < clip.left || dx > clip.right || dy < clip.top ||
                                              dy > clip.bottom))
                            continue;
                        uint32_t p = before.Row(dy)[dx];
                        uint8_t pa = d.HasAlpha() ? before.AlphaRow(dy)[dx] : 0;
                        const uint32_t s = src.Row(sy)[sx];
                        // Opacity 0 leaves both the colour and the alpha untouched.
                        if (alpha == 0) {
                        } else if (src.HasAlpha() && d.HasAlpha()) {
                            const uint8_t sa = src.AlphaRow(sy)[sx];
                            // The model only applies erase mode when both surfaces have alpha;
                            // every other pairing blends as in normal mode.
                            if (erase) {
                                p &= ~s;
                                pa &= uint8_t(~sa);
                            } else {
                                // Over also updates the destination alpha through the pointer.
                                p = Over(p, s, &pa, Tables().Mul[alpha][sa]);
                            }
                        } else if (src.HasAlpha()) {
                            p = Lerp(p, s, Tables().Mul[alpha][src.AlphaRow(sy)[sx]]);
                        } else if (alpha == 255) {
                            p = s;
                            pa = 255;
                        } else {
                            p = Lerp(p, s, uint8_t(alpha));
                        }
                        ASSERT_EQ(d.Row(dy)[dx], p) << step;
                        if (d.HasAlpha()) {
                            ASSERT_EQ(d.AlphaRow(dy)[dx], pa) << step;
                        }
                    }
                break;
            }
            // The scaled, part and frame variants are checked only through the final checksum.
            case 1:
                DrawScaled(src, x, y, w, h, dst, alpha);
                break;
            case 2:
                DrawPart(src, x, y, w, h, int(rng() % 10), int(rng() % 10), 1 + int(rng() % 30),
                         1 + int(rng() % 30), dst, alpha);
                break;
            case 3:
                DrawFrame(src, x, y, w, h, int(rng() % 6), int(rng() % 6), dst, alpha);
                break;
        }
    }
    SetBlendMode(kBlendNormal);
    // Compositing the layer onto the back buffer makes everything drawn onto the layer count in
    // the checksum.
    Draw(layer, 20, 10, nullptr, 200);
    EXPECT_EQ(Checksum(BackBuffer()), 5491810016604423553ull);
}

}  // namespace
