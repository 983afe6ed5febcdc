// The report's day tile: the date read strictly from the day element's name, the thumbnail
// layers of the weather picture, the temperature text, the light background of today and the
// empty lower part without a temperature.
#include <gtest/gtest.h>

#include "forecast/forecast_layout.h"
#include "graphics/image_cache.h"
#include "tests/controls/controls_fixture.h"
#include "ui/controls/ctrl_report_panel.h"

namespace {

const std::string kSun = "Thumbs\\thumb_sun";

TEST(ReportDates, DayElementNamesAreReadStrictly) {
    struct Case {
        const char* name;
        int day, month, year;  // 0: not a date
    } cases[] = {
        {"day_6.3.2026", 6, 3, 2026},   {"day_31.12.2026", 31, 12, 2026},
        {"day_29.2.2028", 29, 2, 2028}, {"day_06.03.2026", 6, 3, 2026},
        {"day_29.2.2027", 0, 0, 0},     {"day_31.4.2026", 0, 0, 0},
        {"day_6.13.2026", 0, 0, 0},     {"day_0.3.2026", 0, 0, 0},
        {"day_6.3.26", 0, 0, 0},        {"day_6.3.20265", 0, 0, 0},
        {"day_+6.3.2026", 0, 0, 0},     {"day_6.3.2026x", 0, 0, 0},
        {"day_6..2026", 0, 0, 0},       {"day_6.3", 0, 0, 0},
        {"day_ 6.3.2026", 0, 0, 0},     {"Day_6.3.2026", 0, 0, 0},
        {"day_70000.3.2026", 0, 0, 0},  {"day_6.3.2026.1", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SystemTime date;
        // The parser's return value must say whether the row expects a date, and the name goes
        // into the failure message so a failing row can be found.
        EXPECT_EQ(ParseDateElementName(c.name, &date), c.day != 0) << c.name;
        // For rejected names the output is not inspected, so nothing is required of what the
        // parser leaves in date on failure.
        if (c.day == 0) continue;
        EXPECT_EQ(date.day, c.day) << c.name;
        EXPECT_EQ(date.month, c.month) << c.name;
        EXPECT_EQ(date.year, c.year) << c.name;
    }
}

// Each row maps the cloud class, the precipitation code and the two storm flags to the exact
// ordered list of layers: sun, then clouds, then precipitation, then the storm overlay. Per the
// rows, classes 1 to 3 keep the sun and class 4 drops it. Precipitation 2 to 5 give light or
// strong rain or snow, while 1 draws no layer.
TEST(ReportThumbnails, LayersByCloudClassPrecipitationAndStorms) {
    using L = std::vector<std::string>;
    const std::string light = "Thumbs\\thumb_clouds_light", strong = "Thumbs\\thumb_clouds_strong",
                      dull = "Thumbs\\thumb_clouds_dull", rain = "Thumbs\\thumb_rain_light",
                      snow = "Thumbs\\thumb_snow_strong", bolt = "Thumbs\\thumb_lightning",
                      snowstorm = "Thumbs\\thumb_snowstorm";
    struct Case {
        int clouds, precipitation, stormRain, stormSnow;
        L layers;
    } cases[] = {
        {0, 0, 0, 0, {}},             // unknown: neither sun nor clouds
        {0, 2, 0, 0, {rain}},         //
        {1, 1, 0, 0, {kSun}},         // fair
        {2, 1, 0, 0, {kSun, light}},  //
        {3, 3, 1, 0, {kSun, strong, "Thumbs\\thumb_rain_strong", bolt}},
        {4, 5, 0, 0, {dull, snow}},  // overcast: no sun
        {4, 4, 0, 1, {dull, "Thumbs\\thumb_snow_light", snowstorm}},
        {4, 2, 1, 1, {dull, rain, snowstorm}},  // both storms: the snowstorm only
        {5, 6, 0, 0, {kSun}},                   // codes beyond the file's ranges draw nothing more
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportThumbnailLayers(c.clouds, c.precipitation, c.stormRain, c.stormSnow),
                  c.layers)
            << c.clouds << " " << c.precipitation << " " << c.stormRain << c.stormSnow;
}

// Celsius text gets a plus only above zero, so 0 has no sign. With false the value is converted,
// for example 20 becomes 20 x 9 / 5 + 32 = 68. The value -666 yields an empty text in both units.
TEST(ReportTemperature, PlusOnlyInSiUnitsFahrenheitOtherwise) {
    EXPECT_EQ(ReportTemperatureText(20, true), "+20\u00B0");
    EXPECT_EQ(ReportTemperatureText(0, true), "0\u00B0");
    EXPECT_EQ(ReportTemperatureText(-5, true), "-5\u00B0");
    EXPECT_EQ(ReportTemperatureText(20, false), "68\u00B0");
    EXPECT_EQ(ReportTemperatureText(-20, false), "-3\u00B0");
    EXPECT_EQ(ReportTemperatureText(-666, true), "");
    EXPECT_EQ(ReportTemperatureText(-666, false), "");
}

// Every panel here sits on a 240 x 400 screen with a clock fixed at 13.12.2026, so whether a tile
// is today does not depend on the real date.
class ReportPanelTest : public ControlsTest {
  protected:
    PanelContext Context() {
        PanelContext context;
        context.screenWidth = 240;
        context.screenHeight = 400;
        context.clock = &clock;
        return context;
    }
    // Builds the date through the same parser the panel's day elements go through. Its result is
    // not checked, so only valid dates may be passed.
    static SystemTime Date(int day, int month, int year) {
        SystemTime date;
        ParseDateElementName(
            "day_" + std::to_string(day) + "." + std::to_string(month) + "." + std::to_string(year),
            &date);
        return date;
    }
    FixedClock clock{Date(13, 12, 2026)};
};

TEST_F(ReportPanelTest, TodaysTileIsLightAndTilesStartBeyondTheRightEdge) {
    // The tile at index 2 with a temperature of 5, cloud class 2 and precipitation 1, next to the
    // same tile one index and one day earlier.
    CCtrlReportPanel today(Context(), 2, Date(13, 12, 2026), 5, 2, 1, 0, 0);
    CCtrlReportPanel yesterday(Context(), 1, Date(12, 12, 2026), 5, 2, 1, 0, 0);
    EXPECT_TRUE(today.today());
    EXPECT_FALSE(yesterday.today());
    // Only the tile whose date equals the clock's gets the light frame.
    EXPECT_EQ(today.frameImage(), ImageCache().GetImage("bkgnd_panel_light"));
    EXPECT_EQ(yesterday.frameImage(), ImageCache().GetImage("bkgnd_panel"));
    // Tiles are 60 wide and 160 high at y 120, and index i starts at 240 + i x 60. Index 2 starts
    // at 360 and index 1 at 300, both beyond the 240-pixel screen.
    EXPECT_EQ(today.rect(), MakeArea(240 + 2 * 60, 120, 60, 160));
    EXPECT_EQ(yesterday.rect().x, 240 + 60);
}

TEST_F(ReportPanelTest, AnUnknownTemperatureLeavesTheLowerPartEmpty) {
    // No thumbnails (cloud class 0): below the weekday only the frame is there.
    CCtrlReportPanel unknown(Context(), 0, Date(14, 12, 2026), -666, 0, 0, 0, 0);
    CCtrlReportPanel known(Context(), 0, Date(14, 12, 2026), 21, 0, 0, 0, 0);
    EXPECT_EQ(unknown.temperatureText(), "");
    EXPECT_EQ(known.temperatureText(), "+21\u00B0");
    // A bare control with the tile's rect, frame name and corner sizes serves as the picture of a
    // tile that draws nothing but its frame.
    CControl frame;
    ControlDesc desc;
    desc.rect = unknown.rect();
    desc.frame = "bkgnd_panel";
    desc.frameCornerWidth = 7;
    desc.frameCornerHeight = 6;
    frame.Init(desc);
    frame.Compose(nullptr);
    // The tile height is split into six bands by integer division: (160 - 3) / 6 = 26. The rows
    // from 52 down to 159 form the compared lower part.
    const int band = (160 - 3) / 6;
    int differing = 0;
    for (int y = 2 * band; y < 160; ++y)
        for (int x = 0; x < 60; ++x) {
            // Every pixel of the unknown tile's lower part must equal the bare frame's.
            EXPECT_EQ(unknown.surface()->Row(y)[x], frame.surface()->Row(y)[x]) << x << "," << y;
            // The known tile is only counted, since just the pixels under the text differ from the
            // frame.
            if (known.surface()->Row(y)[x] != frame.surface()->Row(y)[x]) ++differing;
        }
    EXPECT_GT(differing, 20);  // the temperature is drawn there when known
}

}  // namespace
