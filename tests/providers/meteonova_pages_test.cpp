/*
 * Tests the MeteoNova page readers one piece at a time. Wind cells, colon times and condition
 * texts are turned into the week's codes. Saved forecast pages are decoded from code page 1251 and
 * parsed into days of four periods, and names-service answers become display and id pairs. Small
 * hand-built pages check which starting quarters and which cut or broken pages are refused, and
 * that a reading never wraps back or gains values. The last test checks how the search and
 * forecast URLs are built and which ids are refused.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/codepage1251.h"
#include "providers/colon_time.h"
#include "providers/meteonova/meteonova_pages.h"
#include "providers/meteonova/meteonova_urls.h"
#include "tests/support/temp_env.h"

namespace {

// NIMBRELLE_SOURCE_DIR is given at build time, so the saved pages are read from the source tree,
// not from the build folder.
const std::filesystem::path kSites =
    std::filesystem::path(NIMBRELLE_SOURCE_DIR) / "tests/standin/sites";

// A saved forecast page as the transfer delivers it: decoded from code page 1251.
std::string ForecastPage(const std::string& id) {
    // The file name is "frcgeo/?" followed by the id, the same path a forecast request for that id
    // asks for.
    return Cp1251ToUtf8(testsupport::readFile(kSites / "meteonova" / ("frcgeo/?" + id)));
}

std::string NamesAnswer(const std::string& query) {
    // Names answers are read as they are, with no code-page decoding.
    return testsupport::readFile(kSites / "names" / ("search.html?q=" + query));
}

// The values the stand-in page gives a quarter of a day (see its make_pages.py).
void ExpectQuarter(const ForecastPeriod& p, int day, int quarter) {
    // The formulas give worked values. On day 6, quarter 0: tempM = -5 + 12 + 0 = 7 and humidity =
    // 60 + 18 + 0 = 78, which the plug-in test finds in forecast.xml.
    SCOPED_TRACE("day " + std::to_string(day) + " quarter " + std::to_string(quarter));
    EXPECT_EQ(p.pressure, 740 + day);
    EXPECT_EQ(p.tempM, -5 + 2 * day + quarter);
    EXPECT_EQ(p.humidity, 60 + 3 * day + quarter);
    EXPECT_NE(p.windDir, 0);
    EXPECT_NE(p.clouds, 0);
}

// An untouched period has unknown temperature and pressure, and zero for clouds, precipitation and
// wind direction.
bool Unknown(const ForecastPeriod& p) {
    return p.tempM == kUnknownValue && p.pressure == kUnknownValue && p.clouds == 0 &&
           p.precipitation == 0 && p.windDir == 0;
}

// This maps a page quarter to its slot in periods. Quarter 0, the night, is stored last in slot 3,
// and quarters 1 to 3 go to slots 0 to 2. For example, quarter 2 is read from periods[1].
constexpr int kPeriodOfQuarter[] = {3, 0, 1, 2};

// Direction codes read from the cases: 1 is calm, 2 north (С), 3 north-east, 4 east (В), 5
// south-east, 6 south (Ю), 7 south-west, 8 west (З), 9 north-west, and 0 unreadable. A speed range
// gives its middle rounded up: 5-7 gives 6, 0-1 gives 1, 1-2 gives 2.
TEST(MeteoNovaValues, WindCells) {
    struct Case {
        const char* cell;
        int direction;
        int speed;
    };
    const Case cases[] = {
        {"С-В<br>5-7", 3, 6},  // not "В<br>" (east), which it also contains
        {"Ю-В<br>0-1", 5, 1},
        {"Ю-З<br>2-4", 7, 3},
        {"С-З<br>8-10", 9, 9},
        {"С<br>3-5", 2, 4},
        {"В<br>6", 4, 6},  // one speed, not half of it
        {"Ю<br>4-6", 6, 5},
        {"З<br>1-2", 8, 2},
        {"штиль", 1, 0},
        {"ветер штиль<br>3-4", 1, 0},  // calm wins over any numbers
        {"ЮЗ<br>3-5", 8, 4},  // read by its last letter   {"З<br>", 8, kUnknownValue}, {"-", 0,
                              // kUnknownValue},
        {">", 0, kUnknownValue},
        {"", 0, kUnknownValue},
    };
    for (const Case& c : cases) {
        const int direction = MeteoNovaWindDirection(c.cell);
        EXPECT_EQ(direction, c.direction) << c.cell;
        // The speed reader takes the direction already found. A calm direction of 1 gives speed 0,
        // even when numbers follow.
        EXPECT_EQ(MeteoNovaWindSpeed(c.cell, direction), c.speed) << c.cell;
    }
}

// H:MM and HH:M are both read, and a trailing space is allowed. A leading space, a missing colon
// or more than six characters refuse the text.
TEST(MeteoNovaValues, SunTimeTexts) {
    struct Case {
        const char* text;
        bool read;
        int hour, minute;
    };
    const Case cases[] = {
        {"7:35", true, 7, 35},    {"07:05", true, 7, 5}, {"16:5", true, 16, 5},
        {"23:59 ", true, 23, 59}, {"", false, 0, 0},     {" 7:35", false, 0, 0},
        {"7:35 ч.", false, 0, 0},  // longer than 6 characters
        {"735", false, 0, 0},
    };
    for (const Case& c : cases) {
        int32_t hour = -1, minute = -1;
        EXPECT_EQ(ParseColonTime(c.text, hour, minute), c.read) << c.text;
        // A refused text leaves both outputs untouched, so the -1 given before the call is still
        // there.
        EXPECT_EQ(hour, c.read ? c.hour : -1) << c.text;
        EXPECT_EQ(minute, c.read ? c.minute : -1) << c.text;
    }
}

// Clouds run from 1 to 4 (ясно, малооблачно, облачно, пасмурно), with 0 when no cloud word
// appears. Precipitation is 1 for none, 2 for light rain, 3 for rain, 4 for light snow and 5 for
// snow. Гроза sets the storm flag and, with no rain word, precipitation 3.
TEST(MeteoNovaValues, Conditions) {
    struct Case {
        const char* text;
        int clouds, precipitation, storm;
    };
    const Case cases[] = {
        {"ясно", 1, 1, 0},
        {"малооблачно, небольшой дождь", 2, 2, 0},
        {"облачно, дождь", 3, 3, 0},
        {"пасмурно, небольшой снег", 4, 4, 0},
        {"пасмурно, снег", 4, 5, 0},
        {"гроза", 0, 3, 1},
        {"облачно, небольшой дождь, гроза", 3, 2, 1},
        {"туман", 0, 1, 0},
        {"", 0, 1, 0},
    };
    for (const Case& c : cases) {
        ForecastPeriod p;
        ApplyMeteoNovaCondition(c.text, p);
        EXPECT_EQ(p.clouds, c.clouds) << c.text;
        EXPECT_EQ(p.precipitation, c.precipitation) << c.text;
        EXPECT_EQ(p.stormRain, c.storm) << c.text;
    }
}

TEST(MeteoNovaForecast, StartingQuarterLeavesEarlierQuartersOfTodayUnknown) {
    // The three pages start today at quarters 0, 2 and 3. Quarters of day 0 before the start stay
    // unknown, and every later quarter follows ExpectQuarter.
    for (const auto& [id, start] :
         {std::pair{"fi=59.94&la=30.31", 0}, std::pair{"fi=55.75&la=37.62", 2},
          std::pair{"fi=55.03&la=82.92", 3}}) {
        SCOPED_TRACE(id);
        const auto week = ParseMeteoNovaForecast(ForecastPage(id));
        ASSERT_TRUE(week);
        for (int day = 0; day < 7; ++day)
            for (int quarter = 0; quarter < 4; ++quarter) {
                const ForecastPeriod& p = week->days[day].periods[kPeriodOfQuarter[quarter]];
                if (day == 0 && quarter < start)
                    EXPECT_TRUE(Unknown(p)) << "quarter " << quarter;
                else
                    ExpectQuarter(p, day, quarter);
            }
        // Only today gets sun times, from the page's day-length block. Days 1 to 6 stay unknown.
        for (int day = 1; day < 7; ++day) EXPECT_EQ(week->days[day].sunriseHour, kUnknownValue);
    }
    const auto moscow = ParseMeteoNovaForecast(ForecastPage("fi=55.75&la=37.62"));
    ASSERT_TRUE(moscow);
    const ForecastDay& today = moscow->days[0];
    EXPECT_EQ(today.sunriseHour, 7);  // "7:35"
    EXPECT_EQ(today.sunriseMinute, 35);
    EXPECT_EQ(today.sunsetHour, 16);
    EXPECT_EQ(today.sunsetMinute, 5);
    // Quarter 2 of day 0 is the page's first row: "С<br>3-5", "облачно, дождь".
    const ForecastPeriod& noon = today.periods[1];
    EXPECT_EQ(noon.windDir, 2);
    EXPECT_EQ(noon.windSpeed, 4);
    EXPECT_EQ(noon.clouds, 3);
    EXPECT_EQ(noon.precipitation, 3);
}

// A page of our own: the day-length block, the row header with the starting quarter, then rows.
std::string Page(const std::string& quarter, const std::string& rows) {
    return "Долгота дня 8:00 Восход: 07:05<br>Заход: 17:55<br>arrFRC[0][0]=(2026,12,13," + quarter +
           ",0);" + rows;
}

TEST(MeteoNovaForecast, PagesThatAreNotAForecastGiveNothing) {
    // The row's fields in order: pressure 750, temperature 3, humidity 70, the wind cell "штиль"
    // and the condition "ясно".
    const std::string row = R"(<td>(0,"750","3","70","штиль","x","ясно")</td>)";
    EXPECT_FALSE(ParseMeteoNovaForecast(ForecastPage("fi=54.19&la=37.62")));  // no "Долгота дня"
    // Only a starting quarter from 0 to 3 is accepted. The values 4, -1, empty and a letter all
    // refuse the page.
    EXPECT_FALSE(ParseMeteoNovaForecast(Page("4", row)));
    EXPECT_FALSE(ParseMeteoNovaForecast(Page("-1", row)));
    EXPECT_FALSE(ParseMeteoNovaForecast(Page("", row)));
    EXPECT_FALSE(ParseMeteoNovaForecast(Page("x", row)));
    EXPECT_FALSE(ParseMeteoNovaForecast("Долгота дня, and no rows"));
    EXPECT_FALSE(ParseMeteoNovaForecast(""));
    // The page's own bytes, not decoded from code page 1251: no marker is found.
    EXPECT_FALSE(ParseMeteoNovaForecast(
        testsupport::readFile(kSites / "meteonova" / "frcgeo/?fi=55.75&la=37.62")));
    // Starting at quarter 3, the single row fills day 0's slot kPeriodOfQuarter[3] = 2, with
    // temperature 3 and the calm wind's speed 0. The sun time "07:05" gives 7 and 5.
    const auto week = ParseMeteoNovaForecast(Page("3", row));
    ASSERT_TRUE(week);
    EXPECT_EQ(week->days[0].periods[2].tempM, 3);
    EXPECT_EQ(week->days[0].periods[2].windSpeed, 0);
    EXPECT_EQ(week->days[0].sunriseHour, 7);
    EXPECT_EQ(week->days[0].sunriseMinute, 5);
}

TEST(MeteoNovaForecast, AReadingThatRanOutDoesNotStartOverAtTheTop) {
    // The "td4" cell sends the reading to a "\"td" that never comes: every later quarter stays
    // unknown instead of reading the first row again.
    const std::string first = R"(<td>(0,"750","3","70","штиль","x","ясно"))";
    const std::string rest = R"(<td4"><td>(0,"751","4","71","С<br>1-3","x","ясно")</td>)";
    const auto week = ParseMeteoNovaForecast(Page("3", first + rest));
    ASSERT_TRUE(week);
    // Only the first row is read. The row after the broken cell is never reached.
    EXPECT_EQ(week->days[0].periods[2].tempM, 3);
    for (int day = 1; day < 7; ++day)
        for (const ForecastPeriod& p : week->days[day].periods) EXPECT_TRUE(Unknown(p));
}

TEST(MeteoNovaForecast, EveryCutOfAPageIsReadSafely) {
    // Cut anywhere, a page never faults (the sanitizers watch) and never gains values.
    const std::string page = ForecastPage("fi=55.75&la=37.62");
    const auto whole = ParseMeteoNovaForecast(page);
    ASSERT_TRUE(whole);
    // The cuts step by 7 bytes, and cut 0 gives an empty page. A cut page that still parses must
    // agree with the whole page wherever it has a temperature.
    for (size_t cut = 0; cut < page.size(); cut += 7) {
        const auto week = ParseMeteoNovaForecast(std::string_view(page).substr(0, cut));
        if (!week) continue;
        for (int day = 0; day < 7; ++day)
            for (int p = 0; p < 4; ++p) {
                const int tempM = week->days[day].periods[p].tempM;
                if (tempM != kUnknownValue) {
                    EXPECT_EQ(tempM, whole->days[day].periods[p].tempM) << cut;
                }
            }
    }
}

TEST(MeteoNovaSearch, NamesServiceAnswers) {
    // Each result's id is "fi=<latitude>&la=<longitude>", and its display is the place, country
    // and region joined by ", ".
    const auto moscow = ParseMeteoNovaSearch(NamesAnswer("Moscow"));
    // The repeated row is listed once; the row whose latitude is no number is left out.
    ASSERT_EQ(moscow.size(), 3u);
    EXPECT_EQ(moscow[0].display, "Moscow, Russia, Moscow");
    EXPECT_EQ(moscow[0].id, "fi=55.75&la=37.62");
    EXPECT_EQ(moscow[1].display, "Moscow, United States, Idaho");
    EXPECT_EQ(moscow[1].id, "fi=46.73&la=-117.00");
    EXPECT_EQ(moscow[2].display, "Moscow, United States, Pennsylvania");

    const auto cyrillic = ParseMeteoNovaSearch(NamesAnswer("Москва"));
    ASSERT_EQ(cyrillic.size(), 1u);
    EXPECT_EQ(cyrillic[0].display, "Москва, Россия, Москва");

    const auto many = ParseMeteoNovaSearch(NamesAnswer("Springfield"));
    ASSERT_EQ(many.size(), 10u);
    EXPECT_EQ(many[9].display, "Springfield, United States, State 10");
    EXPECT_EQ(many[9].id, "fi=39.5&la=-89.25");

    EXPECT_TRUE(ParseMeteoNovaSearch(NamesAnswer("Atlantis")).empty());
    EXPECT_TRUE(ParseMeteoNovaSearch("").empty());
    EXPECT_TRUE(ParseMeteoNovaSearch("<table><tr><td>no rows</td></tr></table>").empty());
}

// The second row's longitude span is empty, so reading stops there. The third row, identical to
// the first, is not listed.
TEST(MeteoNovaSearch, ARowWithoutCoordinatesEndsTheList) {
    const std::string row = R"(<a href="/maps/google_1">A</a><span class="latitude">1</span>)"
                            R"(<span class="longitude">2</span><a href="/c">C</a>, R<br>)";
    const std::string noLongitude = R"(<a href="/maps/google_3">B</a><span class="latitude">3)"
                                    R"(</span><span class="longitude"></span><a href="/c">C</a>)";
    const auto results =
        ParseMeteoNovaSearch("2 records found for x<table>" + row + noLongitude + row + "</table>");
    ASSERT_EQ(results.size(), 1u);
    // The display comes from the first link's text, the second link's text and the text after it.
    // The id comes from the two coordinate spans.
    EXPECT_EQ(results[0].display, "A, C, R");
    EXPECT_EQ(results[0].id, "fi=1&la=2");
}

TEST(MeteoNovaUrls, Requests) {
    // The query is percent-encoded byte by byte with lowercase hex, including the space as %20 and
    // "&" as %26.
    EXPECT_EQ(MeteoNovaSearchUrl("http://n", "Нью Йорк&x"),
              "http://n/search.html?q=%d0%9d%d1%8c%d1%8e%20%d0%99%d0%be%d1%80%d0%ba%26x");
    // The leading "h" of the query "http" is escaped as %68, so the query never starts with
    // "http".
    EXPECT_EQ(MeteoNovaSearchUrl("http://n", "http"), "http://n/search.html?q=%68ttp");
    EXPECT_EQ(MeteoNovaForecastUrl("http://s", "fi=55.75&la=37.62"),
              "http://s/frcgeo/?fi=55.75&la=37.62");
    EXPECT_EQ(MeteoNovaForecastUrl("http://s", "fi=-33.9&la=+151.2"),
              "http://s/frcgeo/?fi=-33.9&la=+151.2");
    // Only an id of exactly "fi=<number>&la=<number>" is accepted, with an optional sign. Empty
    // numbers, extra or swapped fields, spaces and trailing text all give an empty URL.
    for (const char* bad : {"", "fi=&la=", "fi=1&la=", "fi=&la=2", "fi=1&la=2&x=3", "fi=1 &la=2",
                            "la=1&fi=2", "fi=1", "fi=1&la=2http://x/"})
        EXPECT_EQ(MeteoNovaForecastUrl("http://s", bad), "") << bad;
}

}  // namespace
