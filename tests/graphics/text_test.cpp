/*
 * Tests filling rectangles and ellipses, drawing lines, shadowed and wrapped text, and line
 * wrapping on surfaces with masks. The font has no antialiasing, so every covered pixel takes an
 * exact colour. SetUp runs the engine fixture first, then makes sure the GUI application exists,
 * which text needs, and turns east Asian breaking off. A test that turns it on turns it off again
 * before its assertions.
 */
#include <gtest/gtest.h>

#include "gfx_fixture.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "gui_app.h"

namespace {

class TextTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        EnsureGuiApp();
        SetEastAsianText(false);
        font_.height = -16;
        font_.antialiased = false;  // coverage 0 or full, so colours are exact
    }
    FontDesc font_;
};

TEST_F(TextTest, FillRectLeavesLastColumnAndRow) {
    CSurface s;
    ASSERT_TRUE(s.Create(10, 10, true));
    ASSERT_TRUE(s.CreateMask());
    Fill(s, 0x00FFFFFF, 0);
    // The rectangle {2, 2, 6, 6} covers x and y from 2 to 5 only: the right and bottom edges are
    // exclusive, so column 6 and row 6 keep alpha 0.
    FillRect(s, {2, 2, 6, 6}, 0, 255);
    for (int y = 2; y <= 6; ++y)
        for (int x = 2; x <= 6; ++x) {
            const bool inside = x < 6 && y < 6;
            EXPECT_EQ(s.AlphaRow(y)[x], inside ? 255 : 0) << x << "," << y;
            EXPECT_EQ(s.Row(y)[x], 0u);  // the uncovered edge goes black through Over too
        }
    // Outside the rectangle the white fill is untouched.
    EXPECT_EQ(s.Row(1)[1], 0x00FFFFFFu);
    FillRect(s, {-5, 8, 40, 40}, Rgb(0, 0, 255), 128);  // reaching outside: cut
    // Over alpha 0, alpha 128 comes out exactly 128 and the colour is pure blue, which shows Rgb
    // puts blue in the low byte.
    EXPECT_EQ(s.AlphaRow(9)[9], 128);
    EXPECT_EQ(s.Row(9)[9], 0x000000FFu);
    CSurface noMask;
    ASSERT_TRUE(noMask.Create(4, 4, true));
    FillRect(noMask, {0, 0, 4, 4}, 0, 255);
    // Without CreateMask, FillRect leaves the alpha plane at 0.
    EXPECT_EQ(noMask.AlphaRow(0)[0], 0);
}

TEST_F(TextTest, EllipseAndLineCoverTheirShapes) {
    CSurface s;
    ASSERT_TRUE(s.Create(20, 20, true));
    ASSERT_TRUE(s.CreateMask());
    FillEllipse(s, 2, 2, 11, 11, Rgb(255, 0, 0), 255);
    // The centre of the box (2, 2) to (11, 11) is covered, but its corner is not.
    EXPECT_EQ(s.AlphaRow(7)[7], 255);
    EXPECT_EQ(s.Row(7)[7], 0x00FF0000u);
    EXPECT_EQ(s.AlphaRow(2)[2], 0);  // corner of the bounding box
    DrawLine(s, 0, 2, 0, 16, 19, 16, Rgb(0, 255, 0), 255);
    // The line is checked at one point on row 16, for full alpha and pure green.
    EXPECT_EQ(s.AlphaRow(16)[5], 255);
    EXPECT_EQ(s.Row(16)[5], 0x0000FF00u);
}

TEST_F(TextTest, ShadowedTextColoursAndShadow) {
    ASSERT_TRUE(platform::TextRasterAvailable());
    CSurface s;
    ASSERT_TRUE(s.Create(80, 30, false));
    ASSERT_TRUE(s.CreateMask());
    Fill(s, 0x00FFFFFF);
    DrawTextShadowed(s, "Hxl", {5, 5, 75, 25}, font_, Rgb(255, 0, 0), 0, 255, false);
    // Shadow pixels come out black, one pixel down and to the right of the glyphs. Below-right of
    // a glyph pixel is therefore glyph or shadow, and above-left of a shadow pixel is also glyph
    // or shadow.
    int glyph = 0, shadow = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) {
            const uint32_t p = s.Row(y)[x];
            ASSERT_TRUE(p == 0x00FF0000 || p == 0 || p == 0x00FFFFFF) << std::hex << p;
            if (p == 0x00FF0000) {
                ++glyph;
                if (x + 1 < 80 && y + 1 < 30) {
                    const uint32_t q = s.Row(y + 1)[x + 1];
                    EXPECT_TRUE(q == 0x00FF0000 || q == 0) << x << "," << y;
                }
            } else if (p == 0) {
                ++shadow;
                EXPECT_EQ(s.Row(y - 1)[x - 1] == 0x00FF0000 || s.Row(y - 1)[x - 1] == 0, true);
            }
        }
    // Only lower bounds are checked, so the test does not depend on exact glyph shapes.
    EXPECT_GT(glyph, 20);
    EXPECT_GT(shadow, 5);
    // A box outside the surface draws nothing.
    CSurface t;
    ASSERT_TRUE(t.Create(10, 10, false));
    ASSERT_TRUE(t.CreateMask());
    // The first box starts at x 10 on a 10-wide surface, and the second ends at (0, 0).
    DrawTextShadowed(t, "H", {10, 0, 30, 10}, font_, 0xFF, 0, 255, false);
    DrawTextShadowed(t, "H", {-20, -20, 0, 0}, font_, 0xFF, 0, 255, false);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(t.Row(y)[x], 0u);
}

TEST_F(TextTest, TextOnAlphaSurfaceSetsAlpha) {
    CSurface s;
    ASSERT_TRUE(s.Create(40, 24, true));
    ASSERT_TRUE(s.CreateMask());
    DrawTextShadowed(s, "H", {2, 2, 38, 22}, font_, Rgb(0, 0, 255), platform::DT_CENTER, 200, true);
    int opaque = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) opaque += s.AlphaRow(y)[x] >= 200;
    EXPECT_GT(opaque, 10);
    EXPECT_EQ(s.AlphaRow(0)[0], 0);
}

TEST_F(TextTest, LongWordStandsAloneAndEastAsianBreaksAnywhere) {
    const int wide = platform::MeasureText("verylongwordindeed", font_).width;
    ASSERT_GT(wide, 0);
    // The limit is half the long word's width, so that word fits no line and stands alone, keeping
    // its leading space. The text before and after it breaks at spaces, and each continuation line
    // starts with the space where it broke.
    const auto lines = WrapLines("a verylongwordindeed b c", wide / 2, font_);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1], " verylongwordindeed");
    EXPECT_EQ(lines[2], " b c");
    SetEastAsianText(true);
    // The limit is this two-character width plus one pixel. East Asian breaking therefore splits
    // the string between characters, without spaces, and the first line is exactly this pair.
    const int two = platform::MeasureText("\xE6\x97\xA5\xE6\x9C\xAC", font_).width;
    const auto cjk =
        WrapLines("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xA7\xE3\x81\x99", two + 1, font_);
    // It is turned off before the ASSERTs, so a failed assertion cannot leave it on for later
    // tests.
    SetEastAsianText(false);
    ASSERT_EQ(cjk.size(), 3u);
    EXPECT_EQ(cjk[0], "\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(cjk[2], "\xE3\x81\x99");
}

TEST_F(TextTest, WrappedTextIsCentredVertically) {
    CSurface s;
    ASSERT_TRUE(s.Create(60, 100, false));
    ASSERT_TRUE(s.CreateMask());
    int h = 0;
    const auto lines = WrapLines("one two three four", 59, font_, &h);
    DrawTextWrapped(s, "one two three four", {0, 0, 59, 99}, font_, Rgb(255, 255, 255),
                    platform::DT_CENTER, 255, false);
    // With DT_CENTER the block of lines is centred in the 100 rows, and its top is rounded from
    // half the spare height. For example, 2 lines of 19 give (100 - 38) * 0.5 + 0.5 = 31.5, which
    // becomes 31.
    const int blockTop = int((100 - int(lines.size()) * h) * 0.5 + 0.5);
    int first = -1, last = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 60; ++x)
            if (s.Row(y)[x] == 0x00FFFFFF) {
                if (first < 0) first = y;
                last = y;
            }
    ASSERT_GE(first, 0);
    EXPECT_GE(first, blockTop);
    EXPECT_LT(last, blockTop + int(lines.size()) * h);
    // Drawing leaves no clip region behind on the mask.
    EXPECT_EQ(s.Mask()->ClipRegion(), nullptr);
}

}  // namespace
