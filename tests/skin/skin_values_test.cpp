/*
 * Checks that ParseSkinValues turns a skin file's text into a SkinValues whose members start at
 * their defaults and change only where a key is read with a valid value. The integer keys share
 * one table of cases that reaches each field through a pointer to member. Colours, areas and reals
 * get tests of their own. The last test ties the default skin's file on disk to the defaults.
 */
#include "skin/skin_values.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/temp_env.h"

namespace {

// The keys a skin file may set, in the order the loader reads them.
const char* const kAllKeys[] = {"BkgndPanelShadowDistance",
                                "BkgndPanelMarginDX",
                                "BkgndPanelMarginDY",
                                "MainMenuBarHeight",
                                "MainMenuBarMarginDX",
                                "MainMenuBarMarginDY",
                                "LabelsColor",
                                "LabelsOpacity",
                                "ExtInfoPanelsHeight",
                                "LastUpdateLineHeight",
                                "LampOffsetCoeffHorz",
                                "LampOffsetCoeffVert",
                                "CloudsVerticalOffsetCoeff",
                                "Panorama0DefBlur",
                                "Panorama1DefBlur",
                                "Panorama2DefBlur",
                                "Panorama3DefBlur",
                                "Panorama4DefBlur",
                                "Panorama5DefBlur",
                                "ReportPanelsHeight",
                                "LocationPanelsHeight",
                                "MainHeaderHeightLite",
                                "MainHeaderHeightExt",
                                "MainFooterHeightLite",
                                "MainFooterHeightExt",
                                "HeadersHeightStd",
                                "HeadersHeightExt",
                                "MenuBarsHeight",
                                "MoonShading",
                                "LensFlare",
                                "DisplayRect",
                                "BtnCloseXY",
                                "BtnPinXY"};

// An empty text leaves every member at its default. PanoramaDefBlur picks by index: index 3 gives
// Panorama3DefBlur's 0, index 5 gives 3, and index 6, past the six panoramas, gives 0.
TEST(SkinValues, DefaultsWithoutFile) {
    const SkinValues v = ParseSkinValues("");
    EXPECT_EQ(v.MainMenuBarHeight, 50);
    EXPECT_EQ(v.LabelsColor, 0x00FFFFFFu);
    EXPECT_EQ(v.LabelsOpacity, 128);
    EXPECT_DOUBLE_EQ(v.LampOffsetCoeffVert, 0.0625);
    EXPECT_EQ(v.Panorama3DefBlur, 0);
    // The first four values follow from the last four: 6 + 240 - 1 = 245 and 25 + 400 - 1 = 424.
    EXPECT_EQ(v.DisplayRect, (Area{6, 25, 245, 424, 6, 25, 240, 400}));
    EXPECT_EQ(v.BtnCloseXY, (Area{0, 0, 0, 0, 205, 4, 0, 0}));
    EXPECT_EQ(v.BtnPinXY.x, 164);
    EXPECT_EQ(PanoramaDefBlur(v, 3), 0);
    EXPECT_EQ(PanoramaDefBlur(v, 5), 3);
    EXPECT_EQ(PanoramaDefBlur(v, 6), 0);
}

// Comparing the whole struct shows that one key touches no other member. DisplayRect is not
// halved: 0:0:320:480 gives 0 + 320 - 1 = 319 and 0 + 480 - 1 = 479.
TEST(SkinValues, OnlyTheGivenEntryChanges) {
    SkinValues expected;
    expected.DisplayRect = Area{0, 0, 319, 479, 0, 0, 320, 480};
    EXPECT_EQ(ParseSkinValues("DisplayRect=0:0:320:480;"), expected);
}

// field points at the int member to check, so one test body serves every integer key.
struct Case {
    const char* file;
    int SkinValues::*field;
    int expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is named by its
// file text.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.file;
}

class SkinIntegerCase : public ::testing::TestWithParam<Case> {};

TEST_P(SkinIntegerCase, Reads) {
    const Case& c = GetParam();
    EXPECT_EQ(ParseSkinValues(c.file).*c.field, c.expected) << c.file;
}

// In the comment case the first MainMenuBarHeight lies inside the comment, so the value comes from
// MenuBarsHeight=30, and 30 * 0.5 + 0.5 = 15.5 truncates to 15. Likewise 101 gives 51.
INSTANTIATE_TEST_SUITE_P(
    Files, SkinIntegerCase,
    ::testing::Values(
        // Scaled: trunc(v * 0.5 + 0.5); unscaled values stay as written.
        Case{"MainMenuBarHeight=101;", &SkinValues::MainMenuBarHeight, 51},
        Case{"MainMenuBarHeight=100;", &SkinValues::MainMenuBarHeight, 50},
        Case{"MainMenuBarHeight=1;", &SkinValues::MainMenuBarHeight, 1},
        Case{"LabelsOpacity=200;", &SkinValues::LabelsOpacity, 200},
        // atoi-like: leading blanks and sign, stop at the first non-digit, none gives 0.
        Case{"LabelsOpacity=  +77px;", &SkinValues::LabelsOpacity, 77},
        Case{"LabelsOpacity=x;", &SkinValues::LabelsOpacity, 0},
        // First occurrence wins, also inside a comment: then the comment's next "=" counts.
        Case{"MainMenuBarHeight=10;\r\nMainMenuBarHeight=20;", &SkinValues::MainMenuBarHeight, 5},
        Case{"# MainMenuBarHeight is the bar\r\nMenuBarsHeight=30;\r\nMainMenuBarHeight=100;",
             &SkinValues::MainMenuBarHeight, 15},
        Case{"LensFlare\r\n\r\n  =   1   ;", &SkinValues::LensFlare, 1},
        // Missing "=" or ";" keeps the default.
        Case{"MainMenuBarHeight=100", &SkinValues::MainMenuBarHeight, 50},
        Case{"MainMenuBarHeight 100;", &SkinValues::MainMenuBarHeight, 50},
        Case{"LabelsOpacity;=3", &SkinValues::LabelsOpacity, 128},
        // Values outside their range keep the default rather than reach the drawing code.
        Case{"LabelsOpacity=300;", &SkinValues::LabelsOpacity, 128},
        Case{"LabelsOpacity=-1;", &SkinValues::LabelsOpacity, 128},
        Case{"MainMenuBarHeight=-10;", &SkinValues::MainMenuBarHeight, 50},
        Case{"MainMenuBarHeight=99999999999999999999;", &SkinValues::MainMenuBarHeight, 50},
        Case{"LensFlare=3;", &SkinValues::LensFlare, 2},
        Case{"MoonShading=5;", &SkinValues::MoonShading, 3},
        Case{"Panorama1DefBlur=9;", &SkinValues::Panorama1DefBlur, 3},
        Case{"Panorama3DefBlur=4;", &SkinValues::Panorama3DefBlur, 4}));

TEST(SkinValues, Colours) {
    // Red goes in the lowest byte, so 255:128:0 gives 0x000080FF. For 256:-1:513, red is 256 mod
    // 256 = 0, green -1 becomes 255 and blue is 513 mod 256 = 1.
    EXPECT_EQ(ParseSkinValues("LabelsColor=255:128:0;").LabelsColor, 0x000080FFu);
    // Each component modulo 256.
    EXPECT_EQ(ParseSkinValues("LabelsColor=256:-1:513;").LabelsColor, 0x0001FF00u);
    // Incomplete separators keep white.
    EXPECT_EQ(ParseSkinValues("LabelsColor=255:128;").LabelsColor, 0x00FFFFFFu);
}

// Fewer than four numbers or a zero size keep the default. Negative positions pass, so -4:5:10:20
// ends at -4 + 10 - 1 = 5 and 5 + 20 - 1 = 24. Button keys set only the position from two numbers,
// and a single number keeps the default.
TEST(SkinValues, Areas) {
    const Area defaultRect = SkinValues().DisplayRect;
    EXPECT_EQ(ParseSkinValues("DisplayRect=1:2:3;").DisplayRect, defaultRect);
    EXPECT_EQ(ParseSkinValues("DisplayRect=0:0:0:480;").DisplayRect, defaultRect);
    EXPECT_EQ(ParseSkinValues("DisplayRect=-4:5:10:20;").DisplayRect,
              (Area{-4, 5, 5, 24, -4, 5, 10, 20}));

    const SkinValues v = ParseSkinValues("BtnCloseXY=300:7;\r\nBtnPinXY=12;");
    EXPECT_EQ(v.BtnCloseXY, (Area{0, 0, 0, 0, 300, 7, 0, 0}));
    EXPECT_EQ(v.BtnPinXY, SkinValues().BtnPinXY);
}

// The parse accepts a sign and an exponent and stops at the first non-numeric character, as in
// 0.3x. nan and inf keep the default 0.0625.
TEST(SkinValues, Reals) {
    const SkinValues v = ParseSkinValues(
        "LampOffsetCoeffHorz= -0.25;LampOffsetCoeffVert=+1e-1;CloudsVerticalOffsetCoeff=0.3x;");
    EXPECT_DOUBLE_EQ(v.LampOffsetCoeffHorz, -0.25);
    EXPECT_DOUBLE_EQ(v.LampOffsetCoeffVert, 0.1);
    EXPECT_DOUBLE_EQ(v.CloudsVerticalOffsetCoeff, 0.3);
    EXPECT_DOUBLE_EQ(ParseSkinValues("LampOffsetCoeffVert=nan;").LampOffsetCoeffVert, 0.0625);
    EXPECT_DOUBLE_EQ(ParseSkinValues("LampOffsetCoeffVert=inf;").LampOffsetCoeffVert, 0.0625);
}

// The default skin's file holds every key, its sizes doubled, so it loads as the defaults.
TEST(SkinValues, DefaultSkinFileLoadsAsDefaults) {
    const std::string text = testsupport::readFile(NIMBRELLE_SOURCE_DIR "/Skin/Skin.ini");
    ASSERT_FALSE(text.empty());
    // Each key must appear with its "=", so the equality below cannot pass just because keys are
    // absent and defaults stay.
    for (const char* key : kAllKeys)
        EXPECT_NE(text.find(std::string(key) + "="), std::string::npos) << key;
    EXPECT_EQ(ParseSkinValues(text), SkinValues());
}

}  // namespace
