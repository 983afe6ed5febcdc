/*
 * Checks the mobile-site page readers and URL builders directly, without loading the plug-in. It
 * covers the wind and precipitation text mappers, the forecast reader on a saved page and on cut
 * or foreign input, the search reader, and the forecast and search URL builders. Saved pages are
 * read from the source tree and decoded from code page 1251 before parsing, so the Russian words
 * can be matched. One test feeds the undecoded bytes instead, to show that numbers are still read
 * while the words are not.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/codepage1251.h"
#include "providers/gismeteo_wap/gismeteo_wap_pages.h"
#include "providers/gismeteo_wap/gismeteo_wap_urls.h"
#include "tests/support/temp_env.h"

namespace {

// The saved pages live under the same folder layout that the forecast and search URLs use.
const std::filesystem::path kSite =
    std::filesystem::path(NIMBRELLE_SOURCE_DIR) / "tests/standin/sites/gismeteo_wap/gm/normal/node";

// A saved page as the transfer delivers it: decoded from code page 1251.
std::string SavedPage(const std::string& path) {
    return Cp1251ToUtf8(testsupport::readFile(kSite / path));
}

TEST(GisMeteoWapValues, WindTextsAndPrecipitation) {
    // Each dashed compass text maps to a code from 2 to 9, and calm maps to 1. Any text that does
    // not match exactly, even with a leading space, gives 0.
    const std::pair<const char*, int> winds[] = {
        {"штиль", 1}, {"С", 2}, {"С-В", 3}, {"В", 4},  {"Ю-В", 5}, {"Ю", 6},
        {"Ю-З", 7},   {"З", 8}, {"С-З", 9}, {"СВ", 0},  // only the dashed form is known
        {" С", 0},    {"", 0},
    };
    for (const auto& [text, code] : winds) EXPECT_EQ(GisMeteoWapWindDirection(text), code) << text;

    struct Case {
        const char* text;
        int precipitation, storm, fog;
    };
    // Precipitation is 1 for none and 2 to 5 for light or heavy rain and snow. A thunderstorm
    // alone counts as rain at level 3 and also sets stormRain. Cloud words such as "ясно" add
    // nothing.
    const Case cases[] = {
        {"", 1, 0, 0},
        {"небольшой дождь", 2, 0, 0},
        {"дождь", 3, 0, 0},
        {"небольшой снег", 4, 0, 0},
        {"снег", 5, 0, 0},
        {"гроза", 3, 1, 0},
        {"небольшой дождь, гроза", 2, 1, 0},
        {"дымка", 1, 0, 1},
        {"ясно", 1, 0, 0},
    };
    for (const Case& c : cases) {
        ForecastPeriod p;
        ApplyGisMeteoWapPrecipitation(c.text, p);
        EXPECT_EQ(p.precipitation, c.precipitation) << c.text;
        EXPECT_EQ(p.stormRain, c.storm) << c.text;
        EXPECT_EQ(p.fog, c.fog) << c.text;
    }
}

TEST(GisMeteoWapForecast, BlocksRunByQuarterFromTheLastDayDown) {
    const ForecastWeek week = ParseGisMeteoWapForecast(SavedPage("prognoz_day/6/index.html"));
    // The page's formulas (see its make_pages.py): k = quarter * 7 + day.
    const char* clouds[] = {"ясно", "малооблачно", "облачно", "пасмурно", "туман"};
    for (int quarter = 0; quarter < 4; ++quarter)
        for (int day = 0; day < 7; ++day) {
            SCOPED_TRACE("day " + std::to_string(day) + " quarter " + std::to_string(quarter));
            // Quarter 0 of the page is the night and is stored as period 3; quarters 1 to 3 go to
            // periods 0 to 2. For example, quarter 2 of day 4 goes to period 1, with k = 18, tempM
            // = -10 + 4 + 4 = -2, windSpeed = 18 % 6 = 0 and clouds = 18 % 5 + 1 = 4.
            const ForecastPeriod& p = week.days[day].periods[quarter == 0 ? 3 : quarter - 1];
            const int k = quarter * 7 + day;
            EXPECT_EQ(p.tempM, -10 + day + 2 * quarter);
            EXPECT_EQ(p.pressure, 740 + day);
            // The page holds a single humidity of 5, at day 3, quarter 1; every other humidity
            // follows the formula.
            EXPECT_EQ(p.humidity, day == 3 && quarter == 1 ? 5 : 40 + 5 * quarter + day);
            EXPECT_EQ(p.windSpeed, k % 6);
            // The fifth word in the list, fog, sets no cloud value, so it reads as 0.
            EXPECT_EQ(p.clouds, k % 5 == 4 ? 0 : k % 5 + 1) << clouds[k % 5];
        }
    // The first block of the page is the night of day 6, the last the evening of today.
    EXPECT_EQ(week.days[6].periods[3].windDir, 7);  // k = 6: "Ю-З"
    EXPECT_EQ(week.days[0].periods[2].windDir, 2);  // k = 21: "С"
    EXPECT_EQ(week.days[0].periods[3].windDir, 1);  // k = 0: "штиль"
    EXPECT_EQ(week.days[2].periods[0].windDir, 0);  // k = 9: "СВ"
    EXPECT_EQ(week.days[5].periods[3].stormRain, 1);
    EXPECT_EQ(week.days[5].periods[3].precipitation, 3);
    EXPECT_EQ(week.days[6].periods[3].fog, 1);
}

TEST(GisMeteoWapForecast, ShortAndForeignPagesAreReadSafely) {
    EXPECT_FALSE(WeekHasKnownValue(ParseGisMeteoWapForecast("")));
    EXPECT_FALSE(WeekHasKnownValue(ParseGisMeteoWapForecast("<html>captcha</html>")));
    // Read in the wrong code page, the Russian words are not recognised; the numbers still are.
    const ForecastWeek raw =
        ParseGisMeteoWapForecast(testsupport::readFile(kSite / "prognoz_day/6/index.html"));
    // Undecoded, the cloud and wind words match nothing and stay 0, while the pressure digits are
    // still read.
    EXPECT_EQ(raw.days[0].periods[0].clouds, 0);
    EXPECT_EQ(raw.days[0].periods[0].windDir, 0);
    EXPECT_EQ(raw.days[0].periods[0].pressure, 740);
    const std::string page = SavedPage("prognoz_day/6/index.html");
    const ForecastWeek whole = ParseGisMeteoWapForecast(page);
    // Every ninth prefix of the page is parsed. A cut may lose a pressure, but any pressure it
    // does read must equal the whole page's value.
    for (size_t cut = 0; cut < page.size(); cut += 9) {
        const ForecastWeek week = ParseGisMeteoWapForecast(std::string_view(page).substr(0, cut));
        for (int day = 0; day < 7; ++day)
            for (int p = 0; p < 4; ++p) {
                const int pressure = week.days[day].periods[p].pressure;
                if (pressure != kUnknownValue) {
                    EXPECT_EQ(pressure, whole.days[day].periods[p].pressure) << cut;
                }
            }
    }
}

TEST(GisMeteoWapSearch, Answers) {
    const auto places =
        ParseGisMeteoWapSearch(SavedPage("search_result/6/?like_field_sname=Москва"));
    ASSERT_EQ(places.size(), 2u);  // the station that is no number is left out
    EXPECT_EQ(places[0].display, "Москва");
    EXPECT_EQ(places[0].id, "27612");
    EXPECT_EQ(places[1].display, "Москва (ВДНХ)");
    EXPECT_EQ(places[1].id, "27611");
    EXPECT_TRUE(
        ParseGisMeteoWapSearch(SavedPage("search_result/6/?like_field_sname=Атлантида")).empty());
    EXPECT_TRUE(ParseGisMeteoWapSearch("").empty());
    // Without the search word's line nothing is listed; an empty station ends the list.
    EXPECT_TRUE(ParseGisMeteoWapSearch("<a href=\"?field_wmo=1&x\">A</a>").empty());
    const auto cut = ParseGisMeteoWapSearch(
        "Слово поиска: x <a href=\"?field_wmo=1&a\">A</a><a href=\"?field_wmo=&b\">B</a>"
        "<a href=\"?field_wmo=3&c\">C</a>");
    // The station with an empty number ends the list, so "C" after it is never read.
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].id, "1");
}

TEST(GisMeteoWapUrls, Requests) {
    // Zero-initialised, with only year, month and day set. The range runs from the given day to
    // six days later and carries over the month and the year.
    SystemTime today{};
    today.year = 2026;
    today.month = 12;
    today.day = 28;
    EXPECT_EQ(GisMeteoWapForecastUrl("http://w", "27612", today),
              "http://w/gm/normal/node/prognoz_day/6/?field_wmo=27612&field_index=27612"
              "&sd_field_date=2026-12-28&&ed_field_date=2027-01-03");
    // The third member is left at 0, and the fourth is the day, as the expected URL shows.
    today = {2027, 3, 0, 1};
    EXPECT_EQ(GisMeteoWapForecastUrl("http://w", "1", today),
              "http://w/gm/normal/node/prognoz_day/6/?field_wmo=1&field_index=1"
              "&sd_field_date=2027-03-01&&ed_field_date=2027-03-07");
    // A code with anything other than ASCII digits gives an empty URL. This includes a query, a
    // sign, a blank and fullwidth digits.
    for (const char* bad : {"", "27612&x=1", "-1", "27 612", "２７"})
        EXPECT_EQ(GisMeteoWapForecastUrl("http://w", bad, today), "") << bad;
    // The search word is sent as percent-encoded UTF-8.
    EXPECT_EQ(GisMeteoWapSearchUrl("http://w", "Сочи"),
              "http://w/gm/normal/node/search_result/6/?like_field_sname=%d0%a1%d0%be%d1%87%d0%b8");
}

}  // namespace
