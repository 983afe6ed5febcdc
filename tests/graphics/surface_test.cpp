/*
 * Tests CSurface's creation rules, its row layout, provided pixel storage, copying and masks, then
 * the engine's back buffer, clip, blend mode and fade table through the GfxTest fixture. Row
 * layout is read through differences between Row and AlphaRow pointers: colour rows lie Stride
 * pixels apart and alpha rows AlphaStride bytes apart. Provided storage is followed through a
 * callback that records each pointer as it is given back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gfx_fixture.h"
#include "graphics/surface.h"

namespace {

TEST(Surface, CreateZeroEmptiesAndSucceeds) {
    CSurface s;
    ASSERT_TRUE(s.Create(10, 4, true));
    EXPECT_FALSE(s.IsIncomplete(true));
    // Zero width counts as success and empties the surface, leaving it with no colour plane.
    EXPECT_TRUE(s.Create(0, 4, true));
    EXPECT_EQ(s.Width(), 0);
    EXPECT_EQ(s.Height(), 0);
    EXPECT_FALSE(s.HasColour());
    EXPECT_TRUE(s.IsIncomplete(false));
}

TEST(Surface, StridesOfFivePixelWideSurface) {
    CSurface s;
    ASSERT_TRUE(s.Create(5, 3, true));
    EXPECT_EQ(s.Stride(), 5);
    // Colour rows are unpadded at 5 pixels, while alpha rows are padded to 8 bytes, so alpha row 2
    // starts 16 bytes after row 0.
    EXPECT_EQ(s.AlphaStride(), 8);
    EXPECT_EQ(s.Row(2) - s.Row(0), 10);
    EXPECT_EQ(s.AlphaRow(2) - s.AlphaRow(0), 16);
}

TEST(Surface, FailedCreateKeepsOldContent) {
    CSurface s;
    ASSERT_TRUE(s.Create(4, 4, false));
    s.Row(1)[1] = 0x123456;
    // A negative width and a size beyond the cap both fail, and neither touches the old 4 x 4
    // content.
    EXPECT_FALSE(s.Create(-1, 4, true));
    EXPECT_FALSE(s.Create(1 << 20, 1 << 20, false));  // beyond the size cap
    EXPECT_EQ(s.Width(), 4);
    EXPECT_EQ(s.Row(1)[1], 0x123456u);
    EXPECT_TRUE(s.IsIncomplete(true));
}

// Provided storage goes back to its provider exactly once: when replaced, released, or refused.
TEST(Surface, ProvidedStorageIsUsedAndGivenBack) {
    std::vector<uint32_t*> returned;
    // Each PixelStorage pairs zeroed memory with a callback and its context. The callback records
    // the pointer in returned before freeing it, so the order of returns can be checked.
    auto give = [&](size_t n) {
        return PixelStorage{new uint32_t[n](),
                            [](uint32_t* p, void* c) {
                                static_cast<std::vector<uint32_t*>*>(c)->push_back(p);
                                delete[] p;
                            },
                            &returned};
    };
    CSurface s;
    const PixelStorage first = give(12);
    ASSERT_TRUE(s.CreateOn(4, 3, first));
    EXPECT_EQ(s.Pixels(), first.pixels);
    // Provided storage is used unpadded, 4 pixels per row so row 2 is 8 after row 0, and without
    // an alpha plane.
    EXPECT_EQ(s.Row(2) - s.Row(0), 8);
    EXPECT_FALSE(s.HasAlpha());
    EXPECT_TRUE(returned.empty());

    const PixelStorage refused = give(4);
    // Unlike Create, CreateOn fails on zero width, and the refused storage is given back at once.
    EXPECT_FALSE(s.CreateOn(0, 4, refused));
    EXPECT_EQ(returned, std::vector<uint32_t*>{refused.pixels});
    EXPECT_EQ(s.Pixels(), first.pixels);  // the old content stays

    ASSERT_TRUE(s.Create(2, 2, false));  // replaced by plain memory
    EXPECT_EQ(returned.back(), first.pixels);
    const PixelStorage second = give(4);
    ASSERT_TRUE(s.CreateOn(2, 2, second));
    s.Release();
    // Each storage came back once: refused, then first, then second.
    EXPECT_EQ(returned, (std::vector<uint32_t*>{refused.pixels, first.pixels, second.pixels}));
}

TEST(Surface, CopyToAndClearAndMask) {
    CSurface a, b;
    ASSERT_TRUE(a.Create(3, 2, true));
    Fill(a, 0xFF102030, 77);
    // CopyTo brings the alpha plane along, so the checksums, which include alpha rows, match.
    ASSERT_TRUE(a.CopyTo(b));
    EXPECT_TRUE(b.HasAlpha());
    EXPECT_EQ(Checksum(a), Checksum(b));
    a.Clear();
    EXPECT_EQ(a.Row(1)[2], 0u);
    EXPECT_EQ(a.AlphaRow(1)[2], 0);
    ASSERT_TRUE(a.CreateMask());
    ASSERT_NE(a.Mask(), nullptr);
    EXPECT_EQ(a.Mask()->Width(), 3);
    // The mask's alpha rows are 3 bytes apart for a 3-wide surface, with no padding.
    EXPECT_EQ(a.Mask()->AlphaStride(), 3);
    EXPECT_TRUE(a.Mask()->HasPlane());
    CSurface empty;
    // Copying from a surface that was never created fails.
    EXPECT_FALSE(empty.CopyTo(b));
}

class EngineTest : public GfxTest {};

TEST_F(EngineTest, InitPresentAndClip) {
    // A null target is refused, and the fixture's 64 x 48 back buffer is still there afterwards.
    EXPECT_FALSE(GfxInit(nullptr));
    EXPECT_EQ(BackBuffer().Width(), 64);
    EXPECT_FALSE(BackBuffer().HasAlpha());
    // Clip rectangles are inclusive, so the full 64 x 48 clip ends at (63, 47).
    EXPECT_EQ(GetClip(), (GfxRect{0, 0, 63, 47}));
    Fill(BackBuffer(), 0x00ABCDEF);
    Present();
    // After Present the bottom-right pixel sits at index 64 * 47 + 63 of the target.
    EXPECT_EQ(target_->pixels[64 * 47 + 63], 0x00ABCDEFu);
    // SetClip returns the previous clip and cuts the new one to the buffer: -5 becomes 0 and 100
    // becomes 63, while 10 and 20 stay.
    const GfxRect old = SetClip({-5, 10, 100, 20});
    EXPECT_EQ(old, (GfxRect{0, 0, 63, 47}));
    EXPECT_EQ(GetClip(), (GfxRect{0, 10, 63, 20}));
    // SetBlendMode returns the previous mode, so this pair of calls leaves the mode at normal
    // again.
    EXPECT_EQ(SetBlendMode(kBlendErase), kBlendNormal);
    EXPECT_EQ(SetBlendMode(kBlendNormal), kBlendErase);
    CSurface copy;
    ASSERT_TRUE(Capture(copy, false, nullptr));
    EXPECT_EQ(Checksum(copy), Checksum(BackBuffer()));
}

TEST_F(EngineTest, FadeTableFallsToZeroAtOneFifth) {
    // One entry per row of the 100-row buffer: 128 at row 0, half of that by row 10, and zero from
    // row 20, a fifth of the height.
    Init(40, 100);
    const auto& fade = Gfx().fadeTable;
    ASSERT_EQ(fade.size(), 100u);
    EXPECT_EQ(fade[0], 128);
    EXPECT_EQ(fade[10], 64);
    EXPECT_EQ(fade[20], 0);
    EXPECT_EQ(fade[99], 0);
}

}  // namespace
