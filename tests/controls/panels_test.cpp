/*
 * These tests cover the main screen's panels, using a fixed clock at kToday and a "dd.MM.yyyy"
 * date format. They check the header's title, captions and extended form, date formatting,
 * temperature and footer words, and the navigation arrows' visibility and hit-testing. They also
 * check MainPanels, which feeds all of these from a LocationRecord and reports a tray tip through
 * a callback. The last test renders whole frames over a panorama and compares two of them to
 * locate the drawn text. It then saves one frame as a PNG next to the runtime folder. Like the
 * extended panel tests, the fixture switches to the source tree's Skin folder so the real metrics
 * apply.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "controls_fixture.h"
#include "forecast/forecast_model.h"
#include "forecast/location_record.h"
#include "graphics/draw.h"
#include "graphics/shade.h"
#include "platform/core/clock.h"
#include "ui/controls/date_words.h"
#include "ui/controls/main_panels.h"
#include "ui/controls/tray_tip.h"

namespace {

const SystemTime kToday{2024, 12, 1, 30, 9, 15, 0, 0};  // Monday, 30 December 2024

class PanelsTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ImageCache().SetCurrentSkinFolder(NIMBRELLE_SOURCE_DIR "/Skin/");
        context_.clock = &clock_;
        context_.dateFormat = "dd.MM.yyyy";
    }
    FixedClock clock_{kToday};
    PanelContext context_;
};

// Only day 0, period 0 is valid, with a mean of 5, low -2, high 7, and clouds and precipitation of
// 1, which the footer shows as "Nice" and "No precipitation". The other periods stay as ClearDays
// left them, so Show finds no forecast for them, as the noon case below shows.
LocationRecord Paris() {
    LocationRecord city;
    city.noCity = false;
    city.keyName = "Paris";
    ClearDays(city.days);
    PeriodRecord& p = city.days[0].periods[0];
    p.valid = 1;
    p.values.tempM = 5;
    p.values.tempL = -2;
    p.values.tempH = 7;
    p.values.clouds = 1;
    p.values.precipitation = 1;
    return city;
}

TEST_F(PanelsTest, HeaderNamesTheCityOrSaysNoneIsSelected) {
    CCtrlMainHeader header(context_, "", 0, 0);
    EXPECT_EQ(header.title(), "THE CITY ISN'T SELECTED");
    header.SetCity("Paris");
    EXPECT_EQ(header.title(), "Paris");
    // An empty name brings back the placeholder title, so an empty key counts as no city selected.
    header.SetCity("");
    EXPECT_EQ(header.title(), "THE CITY ISN'T SELECTED");
    EXPECT_EQ(header.rect(), MakeArea(3, 3, 237, 40));
    EXPECT_EQ(header.captionStripY(), 20);  // round(39 / 2)
    EXPECT_EQ(header.captionStrip().Width(), 234);
    EXPECT_EQ(header.captionStrip().Height(), 19);  // round(37 / 2)
}

TEST_F(PanelsTest, HeaderCaptionsFollowTheDateSetting) {
    context_.dateExt = true;  // date on the extended screen, day words on the main one
    // With kToday on 30 December 2024, day 2 is 1 January 2025 and part 1 is noon. Parts 0 and 3
    // show as morning and night elsewhere in these tests.
    CCtrlMainHeader ext(context_, "Paris", 2, 1);
    EXPECT_EQ(ext.caption(), "The day after tomorrow, noon");
    EXPECT_EQ(ext.extendedCaption(), "01.01.2025");

    context_.dateExt = false;
    CCtrlMainHeader lite(context_, "Paris", 1, 3);
    EXPECT_EQ(lite.caption(), "31.12.2024, night");
    EXPECT_EQ(lite.extendedCaption(), "Tomorrow");
    // Day 7 or more keeps the extended caption; an unchanged day does nothing unless forced.
    lite.SetDay(7, 0, false);
    EXPECT_EQ(lite.extendedCaption(), "Tomorrow");
    lite.SetDay(6, 0, false);
    EXPECT_EQ(lite.extendedCaption(), "In 6 days...");
    // After the clock moves to 1 January 2025 and dateExt flips, SetDay with the same day 6 and no
    // force keeps the old caption. Forcing rebuilds it from the new clock: 1 January plus 6 gives
    // 07.01.2025.
    clock_.Set(SystemTime{2025, 1, 3, 1, 9, 0, 0, 0});
    context_.dateExt = true;
    lite.SetContext(context_);
    lite.SetDay(6, 0, false);
    EXPECT_EQ(lite.extendedCaption(), "In 6 days...");
    lite.SetDay(6, 0, true);
    EXPECT_EQ(lite.extendedCaption(), "07.01.2025");
}

TEST_F(PanelsTest, HeaderExtendedFormResizesAndCopies) {
    CCtrlMainHeader header(context_, "Paris", 0, 0);
    // Extended mode raises the height to 60 and rebuilds the surface at that height. Turning it
    // off brings the surface back to 40.
    header.SetExtended(true);
    EXPECT_EQ(header.rect().height, 60);
    ASSERT_NE(header.surface(), nullptr);
    EXPECT_EQ(header.surface()->Height(), 60);
    CSurface copy;
    // The copy takes on the header surface's own size.
    header.CopyInto(copy);
    EXPECT_EQ(copy.Width(), header.surface()->Width());
    EXPECT_EQ(copy.Height(), 60);
    header.SetExtended(false);
    EXPECT_EQ(header.surface()->Height(), 40);
}

TEST_F(PanelsTest, DatePictures) {
    const SystemTime d{2025, 3, 0, 9, 0, 0, 0, 0};
    EXPECT_EQ(FormatDate(d, "d.M.yy"), "9.3.25");
    EXPECT_EQ(FormatDate(d, "dd/MM/yyyy"), "09/03/2025");
    EXPECT_EQ(FormatDate(d, "'day' d 'o''clock'"), "day 9 o'clock");
    // The output is cut at 32 characters, which is exactly three 10-character dates and two
    // spaces, so the "!!" is dropped.
    EXPECT_EQ(FormatDate(d, "yyyy-MM-dd yyyy-MM-dd yyyy-MM-dd!!"),
              "2025-03-09 2025-03-09 2025-03-09");  // cut at 32
    // Only non-emptiness is checked for the long day and month names.
    EXPECT_FALSE(FormatDate(d, "dddd, MMMM d").empty());
    // In the leap year 2024, 28 February plus 2 days passes through the 29th, giving day 1 of
    // March.
    EXPECT_EQ(AddDays(SystemTime{2024, 2, 0, 28, 10, 0, 0, 0}, 2).day, 1);
}

TEST_F(PanelsTest, TemperatureTexts) {
    struct Case {
        int value;
        bool si;
        const char* text;
    };
    for (const Case& c : {Case{-666, true, "?"}, Case{0, true, "0°"}, Case{5, true, "+5°"},
                          Case{5, false, "5°"}, Case{-12, true, "-12°"}, Case{-666, false, "?"}}) {
        // -666 marks an unknown value and gives "?" in both unit systems. With SI units a positive
        // value gets a plus sign and zero gets none; without SI units there is never a plus sign.
        EXPECT_EQ(TemperatureText(c.value, c.si), c.text) << c.value << " " << c.si;
    }
    context_.siUnits = false;
    CCtrlTemp temp(context_, 41, -666, 50);
    EXPECT_EQ(temp.meanText(), "41°");
    EXPECT_EQ(temp.lowText(), "?");
    // A newly built temperature panel starts hidden; MainPanels::Show makes it visible only when
    // the period has a forecast.
    EXPECT_FALSE(temp.visible());
    EXPECT_EQ(temp.rect(), MakeArea(0, 171, 80, 58));
}

TEST_F(PanelsTest, FooterWords) {
    struct Case {
        int clouds, precipitation;
        bool rain, snow;
        const char* cloudText;
        const char* precipitationText;
    };
    for (const Case& c : {
             Case{0, 0, false, false, "?", "?"},
             Case{5, 6, false, false, "?", "?"},
             Case{1, 1, false, false, "Nice", "No precipitation"},
             Case{4, 3, true, false, "Overcast", "Rain, storm"},
             Case{3, 3, true, true, "Cloudy", "Rain, storm, snowstrom"},
             Case{2, 0, false, true, "Partly cloudy", "?, snowstrom"},
         }) {
        // Clouds 1 to 4 read Nice, Partly cloudy, Cloudy and Overcast, and 0 or 5 give "?". When
        // snow is set, its word is appended to the precipitation text even after an unknown "?".
        CCtrlMainFooter footer(context_, c.clouds, c.precipitation, c.rain, c.snow);
        EXPECT_EQ(footer.cloudText(), c.cloudText);
        EXPECT_EQ(footer.precipitationText(), c.precipitationText);
        EXPECT_FALSE(footer.visible());
    }
}

TEST_F(PanelsTest, ArrowsShowWhereAStepIsPossible) {
    NavArrows arrows(context_, 0, 0);
    bool hand = false;
    // The tests below record in hand whether the hand cursor is on, so each hit can be checked for
    // showing it exactly when it lands on a visible arrow.
    arrows.setCursor = [&](bool h) { hand = h; };
    const auto centre = [&](int i) {
        return std::pair{arrows.rects[i].x + arrows.rects[i].width / 2,
                         arrows.rects[i].y + arrows.rects[i].height / 2};
    };
    for (int i = 0; i < 4; ++i) ASSERT_GT(arrows.rects[i].width, 0);
    EXPECT_EQ(arrows.rects[0].x, 7);
    EXPECT_EQ(arrows.rects[2].y, 50);

    struct Case {
        int day, part;
        bool left, right, up, down;
    };
    // The arrows are left, right, up and down. At day 0 and part 0 only right and down show, at
    // day 6 and part 3 only left and up, and in between all four show.
    for (const Case& c :
         {Case{0, 0, false, true, false, true}, Case{6, 3, true, false, true, false},
          Case{3, 1, true, true, true, true}}) {
        arrows.SetIndexes(c.day, c.part);
        const bool expected[4] = {c.left, c.right, c.up, c.down};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(arrows.Visible(i), expected[i]) << c.day << "/" << c.part << " " << i;
            const auto [x, y] = centre(i);
            // A hit over a visible arrow returns its index plus one, and a hidden arrow returns 0,
            // as if nothing were there.
            EXPECT_EQ(arrows.HitTest(x, y), expected[i] ? i + 1 : 0);
            EXPECT_EQ(hand, expected[i]);
        }
    }
    EXPECT_EQ(arrows.HitTest(120, 200), kNavNone);
}

TEST_F(PanelsTest, ShowFeedsPanelsAndTrayTip) {
    MainPanels panels(context_);
    std::string told;
    panels.onTrayTip = [&](const std::string& tip) { told = tip; };
    // With no location passed, the tip is only the application name.
    EXPECT_EQ(BuildTrayTip(nullptr, &panels), "Nimbrelle");

    LocationRecord city = Paris();
    panels.Show(city, 0, 0);
    EXPECT_TRUE(panels.periodAvailable());
    EXPECT_TRUE(panels.temperature().visible());
    EXPECT_TRUE(panels.footer().visible());
    EXPECT_EQ(panels.header().title(), "Paris");
    // The tip is the name, then the caption with a colon, then the temperature, cloud and
    // precipitation words, one per line.
    EXPECT_EQ(told, "Paris\nToday, morning:\n+5°, Nice, No precipitation");

    panels.Show(city, 0, 1);  // no forecast for noon
    EXPECT_FALSE(panels.temperature().visible());
    EXPECT_FALSE(panels.footer().visible());
    // Without a forecast, both panels hide and the tip shrinks to the name alone, while the arrows
    // still move to the requested part.
    EXPECT_EQ(told, "Paris");
    EXPECT_EQ(panels.arrows().partOfDay, 1);

    // A rotated provider labels model period 0 as the night.
    city.rotatedPeriods = true;
    // A non-empty alias replaces the key name in the tip.
    city.alias = "Home";
    panels.Show(city, 0, 0);
    EXPECT_EQ(panels.header().caption(), "Today, night");
    EXPECT_EQ(told, "Home\nToday, night:\n+5°, Nice, No precipitation");

    LocationRecord none = MakeLocationRecord("");
    panels.Show(none, 0, 0);
    EXPECT_EQ(panels.header().title(), "THE CITY ISN'T SELECTED");
    EXPECT_FALSE(panels.periodAvailable());
    // A record made from an empty key shows the placeholder title, which also becomes the whole
    // tip.
    EXPECT_EQ(told, "THE CITY ISN'T SELECTED");
}

// The main screen with a forecast, over the first panorama, written as a picture; the header,
// temperature and footer must carry their texts.
TEST_F(PanelsTest, MainScreenScreenshotCarriesTheTexts) {
    LocationRecord city = Paris();
    const auto render = [&](const char* name, int temp) {
        city.keyName = name;
        city.days[0].periods[0].values.tempM = temp;
        MainPanels panels(context_);
        panels.Show(city, 0, 0);
        ClearBackBuffer();
        // The panorama is drawn only if the cache finds it; otherwise the frame starts from the
        // cleared back buffer.
        if (CSurface* pano = ImageCache().GetImage("Panoramas\\Panorama 0.jpg", 720, 400)) {
            ::Draw(*pano, 0, 0, nullptr, 255);
        }
        Shade(nullptr, 204);  // the morning's darkening at the default shading strength
        panels.Draw(255);
        return BackBufferPixels();
    };
    const std::vector<uint32_t> shot = render("Paris", 5);
    // The second frame changes only the city name and makes the temperature unknown, so clouds and
    // precipitation, and therefore the footer, stay the same.
    const std::vector<uint32_t> other = render("Rome", -666);
    // Texts differ only where they are drawn: the title band and the temperature label.
    const auto differs = [&](int x0, int y0, int x1, int y1) {
        // The bounds are inclusive, and pixels are read at y * 240 + x from the flattened frames.
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (shot[size_t(y) * 240 + x] != other[size_t(y) * 240 + x]) return true;
        return false;
    };
    EXPECT_TRUE(differs(3, 3, 236, 20));      // city name
    EXPECT_TRUE(differs(0, 171, 79, 228));    // temperature
    EXPECT_FALSE(differs(3, 360, 236, 399));  // same footer

    // The footer's words are drawn over its panel: brighter pixels than the bare frame.
    MainPanels panels(context_);
    panels.Show(city, 0, 0);
    CSurface bare;
    ASSERT_TRUE(bare.Create(237, 40, true));
    // The bare panel picture is drawn alone into a transparent 237 x 40 surface with the same
    // frame margins, to serve as the reference without text.
    DrawFrame(*ImageCache().GetImage("bkgnd_panel"), 0, 0, 237, 40, 7, 6, &bare, 255);
    int brighter = 0;
    const CSurface& footer = *panels.footer().surface();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 237; ++x)
            if ((footer.Row(y)[x] & 0xFF) > (bare.Row(y)[x] & 0xFF) + 40) ++brighter;
    EXPECT_GT(brighter, 50);

    QImage image(240, 400, QImage::Format_RGB32);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 240; ++x) image.setPixel(x, y, 0xFF000000 | shot[size_t(y) * 240 + x]);
    const std::filesystem::path out =
        std::filesystem::path(NIMBRELLE_RUNTIME_DIR).parent_path() / "main_screen_panels.png";
    // Only the save's success is checked; the picture is written next to the runtime folder, in
    // its parent directory.
    EXPECT_TRUE(image.save(QString::fromStdString(out.string()), "PNG"));
}

}  // namespace
