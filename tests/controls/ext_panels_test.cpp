/*
 * These tests check three panel controls against a fixed clock and an empty week of forecast data.
 * The first is the last-update line, with its age text and attribution. The second is the
 * extended-info grid, with its texts and its per-provider service number and rows. The third is
 * the main menu bar and its five buttons. The fixture runs the base setup and then switches to the
 * source tree's Skin folder, so real skin metrics and pictures apply. It also wires its FixedClock
 * into the panel context and clears the week. Each grid reads day 0 and that day's period 1, so
 * tests edit those records before building one.
 */
#include <gtest/gtest.h>

#include "common/time_math.h"
#include "controls_fixture.h"
#include "forecast/forecast_model.h"
#include "platform/core/clock.h"
#include "ui/controls/ctrl_ext_info.h"
#include "ui/controls/ctrl_last_update.h"
#include "ui/controls/ctrl_main_bar.h"

namespace {

const SystemTime kNow{2025, 3, 1, 10, 12, 0, 0, 0};  // Monday, 10 March 2025, noon

class ExtPanelsTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ImageCache().SetCurrentSkinFolder(NIMBRELLE_SOURCE_DIR "/Skin/");
        context_.clock = &clock_;
        ClearDays(week_);
    }
    CCtrlExtInfo Grid(const std::string& provider) {
        // A new grid is built on every call, so it reflects whatever week_ and context_ hold at
        // that moment.
        return CCtrlExtInfo(context_, provider, week_[0].periods[1], week_[0]);
    }
    std::vector<uint32_t> GridPixels(const std::string& provider) {
        // The grid is a local, so its surface pixels are copied out row by row before it is
        // destroyed, which lets two renderings be compared later.
        CCtrlExtInfo grid = Grid(provider);
        const CSurface& s = *grid.surface();
        std::vector<uint32_t> out;
        for (int y = 0; y < s.Height(); ++y) out.insert(out.end(), s.Row(y), s.Row(y) + s.Width());
        return out;
    }
    FixedClock clock_{kNow};
    PanelContext context_;
    WeekRecords week_;
};

TEST_F(ExtPanelsTest, LastUpdateLineCountsTheLargestWholeUnit) {
    struct Case {
        int64_t minutesAgo;
        const char* text;
    };
    const Case cases[] = {
        {0, "Weather was updated 0 minute(s) ago"},   {59, "Weather was updated 59 minute(s) ago"},
        {60, "Weather was updated 1 hour(s) ago"},    {1439, "Weather was updated 23 hour(s) ago"},
        {1440, "Weather was updated 1 day(s) ago"},   {10079, "Weather was updated 6 day(s) ago"},
        {10080, "Weather was updated 1 week(s) ago"}, {40320, "Weather was updated 1 month(s) ago"},
        {-90, "Weather was updated 1 hour(s) ago"},  // a clock set back counts the distance
    };
    for (const Case& c : cases) {
        SystemTime then = kNow;
        // This puts "then" the given number of minutes before kNow, minus 29 seconds. For 60, that
        // is 59 min 31 s earlier, and the text still reads 1 hour, so the distance is rounded to
        // whole minutes rather than cut. The table then shows the unit boundaries: minutes below
        // 60, hours below 1440, days below 10080, weeks from 10080, and months at 40320.
        ASSERT_TRUE(AddSeconds(then, -c.minutesAgo * 60 + 29));  // 29 s rounds down
        CCtrlLastUpdate line(context_, then, "");
        EXPECT_EQ(line.text(), c.text) << c.minutesAgo;
        // With no attribution, the line spans the full 240-pixel screen width and is one skin line
        // tall.
        EXPECT_EQ(line.rect(), MakeArea(0, 0, 240, context_.skin.LastUpdateLineHeight));
    }
}

TEST_F(ExtPanelsTest, LastUpdateLineIsEmptyWithoutARealTime) {
    CCtrlLastUpdate never(context_, SystemTime{}, "");
    EXPECT_EQ(never.text(), "");
    EXPECT_FALSE(never.HasContent());
    // A month of 13, day 40, hour 99 and so on is treated like no time at all, which gives empty
    // text.
    CCtrlLastUpdate garbage(context_, SystemTime{2025, 13, 0, 40, 99, 0, 0, 0}, "");
    EXPECT_EQ(garbage.text(), "");
    // An attribution still shows, on a second line under the (empty) age line.
    CCtrlLastUpdate withSource(context_, SystemTime{}, CCtrlLastUpdate::Attribution("Open-Meteo"));
    EXPECT_TRUE(withSource.HasContent());
    EXPECT_EQ(withSource.attribution(), "Weather data by Open-Meteo.com");
    // The attribution adds a second skin line of height even though the age line above it is
    // empty.
    EXPECT_EQ(withSource.rect().height, 2 * context_.skin.LastUpdateLineHeight);
    EXPECT_EQ(CCtrlLastUpdate::Attribution("MET_Norway"), "Data from MET Norway");
    // AccuWeather gets an empty credit string, while Open-Meteo and MET_Norway each get their own
    // sentence.
    EXPECT_EQ(CCtrlLastUpdate::Attribution("AccuWeather"), "");
}

TEST_F(ExtPanelsTest, GridTextsFromThePeriodAndTheDay) {
    DayRecord& day = week_[0];
    PeriodValues& v = day.periods[1].values;
    v.pressure = 745;
    v.humidity = 80;
    v.windSpeed = 4;
    // Direction 17 shows as ESE. The cases below show that 1 means calm, 2 is N, and 0 and 18 both
    // give "?".
    v.windDir = 17;
    // A UV of 11 is "Extreme". The cases below show 0 as "Low" and 5 as "Moderate", while -1 and
    // 12 give "?".
    v.uv = 11;
    // A negative moon percentage of -30 is shown as 70 %. In the cases below, 0 shows as 100 %, 1
    // and 50 show as given, and -666 gives "?".
    day.moonPercentage = -30;
    day.moonAge = 20;
    day.waterTemp = 18;
    day.sunriseHour = 6;
    day.sunriseMinute = 5;
    // One bad field makes the whole sunset "?", while the valid sunrise 6:05 is zero-padded to
    // "06:05".
    day.sunsetHour = 24;  // out of range
    day.sunsetMinute = 0;
    CCtrlExtInfo grid = Grid("AccuWeather");
    EXPECT_EQ(grid.pressure, "745");
    EXPECT_EQ(grid.humidity, "80 %");
    EXPECT_EQ(grid.windSpeed, "4 m/s");
    EXPECT_EQ(grid.windDirection, "ESE");
    EXPECT_EQ(grid.uvIndex, "11");
    EXPECT_EQ(grid.uvLevel, "Extreme");
    EXPECT_EQ(grid.moonPercentage, "70 %");
    EXPECT_EQ(grid.moonAge, "20 day(s)");
    EXPECT_EQ(grid.waterTemp, "+18°");
    EXPECT_EQ(grid.sunrise, "06:05");
    EXPECT_EQ(grid.sunset, "?");

    struct Case {
        int uv, windDir, moon;
        const char *uvLevel, *wind, *moonText;
    };
    const Case cases[] = {
        {0, 0, 0, "Low", "?", "100 %"},
        {12, 18, 1, "?", "?", "1 %"},
        {-1, 1, -666, "?", "Calm", "?"},
        {5, 2, 50, "Moderate", "N", "50 %"},
    };
    for (const Case& c : cases) {
        v.uv = c.uv;
        v.windDir = c.windDir;
        day.moonPercentage = c.moon;
        CCtrlExtInfo g = Grid("AccuWeather");
        EXPECT_EQ(g.uvLevel, c.uvLevel) << c.uv;
        EXPECT_EQ(g.windDirection, c.wind) << c.windDir;
        EXPECT_EQ(g.moonPercentage, c.moonText) << c.moon;
    }
    // Without SI units, wind reads in mph and a positive water temperature has no plus sign. The
    // numbers themselves come out as stored: 4 stays 4, and 64 stays 64.
    context_.siUnits = false;
    day.waterTemp = 64;
    CCtrlExtInfo us = Grid("AccuWeather");
    EXPECT_EQ(us.windSpeed, "4 mph");
    EXPECT_EQ(us.waterTemp, "64°");
}

TEST_F(ExtPanelsTest, GridRowsFollowTheService) {
    // The grid sits just above the main menu bar. It is inset on the left by the shadow distance
    // and narrowed by the same amount. Its height is rows times rowHeight; for two rows, y = 400 -
    // bar - 2 * rowHeight.
    const int rowHeight = context_.skin.ExtInfoPanelsHeight;
    const int bar = context_.skin.MainMenuBarHeight;
    const int shadow = context_.skin.BkgndPanelShadowDistance;
    struct Case {
        const char* provider;
        int service;
        int rows;
    };
    const Case cases[] = {
        {"GisMeteo", 0, 2},  {"GisMeteo_WAP", 1, 2}, {"Intellicast", 2, 2}, {"AccuWeather", 3, 2},
        {"WetterCom", 4, 1}, {"MeteoNova", 5, 2},    {"Open-Meteo", 6, 2},  {"MET_Norway", 7, 2},
        {"", 3, 2},          {"Nowhere", 3, 2},
    };
    for (const Case& c : cases) {
        CCtrlExtInfo grid = Grid(c.provider);
        EXPECT_EQ(grid.service(), c.service) << c.provider;
        EXPECT_EQ(grid.rect(), MakeArea(shadow, 400 - bar - c.rows * rowHeight, 240 - shadow,
                                        c.rows * rowHeight))
            << c.provider;
    }
    // Layout returns the tile table of a service. Service 6 starts with UV, and an out-of-range
    // service such as 99 gets service 3's table.
    EXPECT_EQ(CCtrlExtInfo::Layout(6)[0][0], ExtTile::Uv);
    EXPECT_EQ(CCtrlExtInfo::Layout(99), CCtrlExtInfo::Layout(3));
}

TEST_F(ExtPanelsTest, DimmedTileDrawsNoText) {
    // WetterCom: one row, wind (direction / speed) and moon. The speed's text changes the wind
    // tile only while the direction is known.
    week_[0].moonPercentage = 40;
    week_[0].moonAge = 9;
    PeriodValues& v = week_[0].periods[1].values;
    v.windDir = 0;
    v.windSpeed = 3;
    // Direction 0 is unknown, so the wind tile is dimmed, and speeds 3 and 88 render identically.
    const std::vector<uint32_t> dimmedA = GridPixels("WetterCom");
    v.windSpeed = 88;
    const std::vector<uint32_t> dimmedB = GridPixels("WetterCom");
    EXPECT_EQ(dimmedA, dimmedB);
    v.windDir = 3;
    const std::vector<uint32_t> litB = GridPixels("WetterCom");
    v.windSpeed = 3;
    const std::vector<uint32_t> litA = GridPixels("WetterCom");
    // Once the direction is known (3), the speed's text is drawn, so changing it changes the
    // pixels.
    EXPECT_NE(litA, litB);
    // The lit tile also differs from the dimmed one at the same speed of 3.
    EXPECT_NE(litA, dimmedA);
}

TEST_F(ExtPanelsTest, MainBarSplitsItsWidthIntoFiveButtons) {
    context_.screenWidth = 243;  // not divisible by 5
    CCtrlMainBar bar(context_);
    const int height = context_.skin.MainMenuBarHeight;
    ASSERT_EQ(bar.childCount(), 5);
    EXPECT_EQ(bar.rect(), MakeArea(0, 400 - height, 243, height));
    // Each start is k * 243 / 5 rounded down: 48.6 gives 48, and 145.8 gives 145. Every width is
    // 243 / 5 = 48, so the last button ends at column 241.
    const int xs[5] = {0, 48, 97, 145, 194};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(bar.child(k)->rect(), MakeArea(xs[k], 0, 48, height - 1)) << k;
        const int x = xs[k] + 24;
        const int y = 400 - height / 2;
        ASSERT_TRUE(bar.OnPress(x, y));
        EXPECT_TRUE(bar.OnRelease(x, y));
        // A press and a release at the centre of button k report k + 1, so 0 is left for other
        // meanings.
        EXPECT_EQ(bar.clicked(), k + 1);
    }
    // The pixel column past the last button belongs to no button.
    EXPECT_TRUE(bar.OnPress(242, 400 - height / 2));
    // The bar itself takes the press at column 242, since that column lies inside its rectangle,
    // but releasing there completes no button click.
    EXPECT_FALSE(bar.OnRelease(242, 400 - height / 2));
    EXPECT_EQ(bar.clicked(), CCtrlMainBar::kNone);
}

}  // namespace
