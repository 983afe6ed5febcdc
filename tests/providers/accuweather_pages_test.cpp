/*
 * Tests the provider's page side without a network: building forecast and search addresses,
 * converting temperature and wind text, mapping icon numbers to clouds, precipitation and storm,
 * and parsing a forecast week and a search list from saved pages. SavedForecastText rebuilds what
 * the parser receives from a full transfer. The 27 pages are read from files whose paths mirror
 * the URL paths, each cut to 6200 bytes, and joined in request order. Those tests check that a
 * missing page, a page cut short or a page that runs long stays on its own day and does not shift
 * later ones.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "providers/accuweather/accuweather_icons.h"
#include "providers/accuweather/accuweather_pages.h"
#include "providers/accuweather/accuweather_urls.h"
#include "tests/support/temp_env.h"

namespace {

// Saved pages live at paths mirroring the URLs, the query included. The search page for Paris, for
// example, is the file "m/MultipleLocations.aspx?loc=Paris".
const std::filesystem::path kSite =
    std::filesystem::path(NIMBRELLE_SOURCE_DIR) / "tests/standin/sites/accuweather";

// What a forecast transfer of a place delivers: its 27 pages in request order, each cut to the
// kept head, a missing page contributing nothing.
std::string SavedForecastText(const std::string& placePath) {
    std::string text;
    for (const std::string& url : AccuWeatherForecastUrls("http://site", "en/" + placePath)) {
        const std::string path = url.substr(std::string("http://site/").size());
        // substr on a shorter or empty text returns it whole, so the cut applies only to long
        // pages.
        text += testsupport::readFile(kSite / path).substr(0, 6200);
    }
    return text;
}

TEST(AccuWeatherUrls, IdentifierForms) {
    const auto slashes = AccuWeatherForecastUrls("http://h", "en/a/b/c");
    // Slashes and bars in the identifier give identical addresses, and the leading "en" becomes
    // the "en-us" segment.
    const auto bars = AccuWeatherForecastUrls("http://h", "en|a|b|c");
    ASSERT_EQ(slashes.size(), 27u);
    EXPECT_EQ(slashes, bars);
    EXPECT_EQ(slashes[0], "http://h/m/en-us/a/b/c/details1.aspx");
    EXPECT_EQ(slashes[6], "http://h/m/en-us/a/b/c/details7.aspx");
    // Index 0 to 6 are the seven daily pages and 7 to 26 are twenty hourly pages, six hours apart.
    // Index 26 is therefore hour 5 + 6*19 = 119.
    const int hours[] = {5, 11, 17, 23, 29};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(slashes[7 + i],
                  "http://h/m/en-us/a/b/c/hourly.aspx?hour=" + std::to_string(hours[i]));
    EXPECT_EQ(slashes[26], "http://h/m/en-us/a/b/c/hourly.aspx?hour=119");
}

TEST(AccuWeatherUrls, SearchQueryCannotBreakTheAddress) {
    // Spaces, CR and LF, '#', '&', '%' and '+' are percent-encoded, and non-ASCII text is encoded
    // as its UTF-8 bytes in lowercase hex. Dots, commas, apostrophes and parentheses pass
    // unchanged. In "http" the leading letter is encoded.
    const std::pair<const char*, const char*> cases[] = {
        {"Paris", "Paris"},
        {"New York", "New%20York"},
        {"a\r\nHost: x", "a%0d%0aHost:%20x"},
        {"Zürich", "Z%c3%bcrich"},
        {"a#b&c%d+e", "a%23b%26c%25d%2be"},
        {"St. John's, (NL)", "St.%20John's,%20(NL)"},
        {"http", "%68ttp"},
    };
    for (const auto& [query, encoded] : cases)
        EXPECT_EQ(AccuWeatherSearchUrl("http://h", query),
                  std::string("http://h/m/MultipleLocations.aspx?loc=") + encoded);
}

TEST(AccuWeatherValues, Temperatures) {
    struct Case {
        const char* text;
        int detail;
        int hourly;
    };
    // The two converters differ on some inputs: -4°F gives -19 from the detail routine and -20
    // from the hourly one. A number without a unit converts as Fahrenheit, so "32" gives 0. Empty
    // text gives -17 and -18.
    const Case cases[] = {{"77°F", 25, 25}, {"-4°F", -19, -20}, {"12°C", 12, 12},
                          {"-3°C", -3, -3}, {"32", 0, 0},       {"", -17, -18}};
    for (const Case& c : cases) {
        EXPECT_EQ(DetailTemperature(c.text), c.detail) << c.text;
        EXPECT_EQ(HourlyTemperature(c.text), c.hourly) << c.text;
    }
}

TEST(AccuWeatherValues, Wind) {
    struct Case {
        const char* text;
        int direction;
        int speed;
    };
    // Speeds match km/h divided by 3.6, or mph times 0.447, rounded to the nearest whole: 36 km/h
    // gives 10 and 10 mph gives 4. An unknown direction gives 0, and a text without a speed gives
    // speed 0.
    const Case cases[] = {{"NNW 15 km/h", 11, 4}, {"SW 10 mph", 7, 4},  {"CAL 0 km/h", 1, 0},
                          {"N 36 km/h", 2, 10},   {"XYZ 5 km/h", 0, 1}, {"E", 4, 0}};
    for (const Case& c : cases) {
        const Wind wind = ParseWind(c.text);
        EXPECT_EQ(wind.direction, c.direction) << c.text;
        EXPECT_EQ(wind.speed, c.speed) << c.text;
    }
}

TEST(AccuWeatherValues, Icons) {
    ForecastPeriod period;
    ApplyAccuWeatherIcon(15, period);
    EXPECT_EQ(period.clouds, 4);
    EXPECT_EQ(period.precipitation, 2);
    EXPECT_EQ(period.stormRain, 1);
    // Only the storm flag is reset by an unknown icon, so clouds and precipitation keep the values
    // from icon 15.
    ApplyAccuWeatherIcon(9, period);  // not in the table: only the storm flag is cleared
    EXPECT_EQ(period.clouds, 4);
    EXPECT_EQ(period.precipitation, 2);
    EXPECT_EQ(period.stormRain, 0);
    // Each row is {icon, clouds, precipitation, stormRain}, checked on a fresh ForecastPeriod.
    const int expected[][4] = {{1, 1, 1, 0},  {33, 1, 1, 0}, {37, 2, 1, 0}, {34, 3, 1, 0},
                               {38, 4, 1, 0}, {12, 4, 2, 0}, {39, 3, 2, 0}, {16, 3, 2, 1},
                               {17, 2, 2, 1}, {40, 4, 3, 0}, {22, 4, 4, 0}, {44, 3, 4, 0},
                               {29, 3, 5, 0}, {42, 3, 3, 1}};
    for (const auto& row : expected) {
        ForecastPeriod p;
        ApplyAccuWeatherIcon(row[0], p);
        EXPECT_EQ(p.clouds, row[1]) << row[0];
        EXPECT_EQ(p.precipitation, row[2]) << row[0];
        EXPECT_EQ(p.stormRain, row[3]) << row[0];
    }
    ForecastPeriod untouched;
    // Icon 0 changes nothing, so the default clouds value of 0 stays.
    ApplyAccuWeatherIcon(0, untouched);
    EXPECT_EQ(untouched.clouds, 0);
}

TEST(AccuWeatherForecast, SavedPagesOfAPlace) {
    const ForecastWeek week = ParseAccuWeatherForecast(SavedForecastText("fr/paris/623"));
    // Day 0 from the daily page: sun times; period values replaced by the hourly pages.
    EXPECT_EQ(week.days[0].sunriseHour, 6);
    EXPECT_EQ(week.days[0].sunriseMinute, 40);
    EXPECT_EQ(week.days[0].sunsetHour, 18);
    EXPECT_EQ(week.days[0].sunsetMinute, 50);
    const ForecastPeriod& morning = week.days[0].periods[0];
    EXPECT_EQ(morning.tempM, 3);
    EXPECT_EQ(morning.humidity, 60);
    EXPECT_EQ(morning.windDir, 2);
    EXPECT_EQ(morning.windSpeed, 1);
    EXPECT_EQ(morning.clouds, 4);  // icon 7
    EXPECT_EQ(morning.precipitation, 1);
    EXPECT_EQ(morning.uv, 0);
    // Hourly page i covers hour 5 + 6*i and fills day i/4, period i%4. Day 4, period 2 is page 18,
    // which is hour 113. The twenty hourly pages thus cover days 0 to 4 only.
    const ForecastPeriod& evening = week.days[4].periods[2];  // hour 113
    EXPECT_EQ(evening.tempM, 14);
    EXPECT_EQ(evening.humidity, 78);
    EXPECT_EQ(evening.stormRain, 1);  // icon 15
    EXPECT_EQ(evening.windDir, 7);
    EXPECT_EQ(evening.windSpeed, 3);
    // Days 5 and 6 keep the daily values in all periods, humidity unknown.
    for (const ForecastPeriod& p : week.days[6].periods) {
        EXPECT_EQ(p.tempM, 18);
        EXPECT_EQ(p.clouds, 4);  // icon 18
        EXPECT_EQ(p.precipitation, 3);
        EXPECT_EQ(p.windDir, 17);
        EXPECT_EQ(p.windSpeed, 3);
        EXPECT_EQ(p.uv, 2);
        EXPECT_EQ(p.humidity, kUnknownValue);
    }
    EXPECT_EQ(week.days[6].sunsetHour, 18);
    EXPECT_EQ(week.days[6].sunsetMinute, 56);
}

TEST(AccuWeatherForecast, FahrenheitAndMilesPerHour) {
    const ForecastWeek week = ParseAccuWeatherForecast(SavedForecastText("us/new-york-ny/349727"));
    // 41°F converts to exactly 5. 82°F is 27.8, which gives 28.
    EXPECT_EQ(week.days[0].periods[0].tempM, 5);    // 41 F
    EXPECT_EQ(week.days[0].periods[1].tempM, -20);  // -4 F, hourly rounding
    EXPECT_EQ(week.days[5].periods[0].tempM, 28);   // 82 F
    EXPECT_EQ(week.days[5].periods[0].windDir, 14);
    // Both wind values come from mph: 30 mph × 0.447 gives 13, and 15 mph gives 7.
    EXPECT_EQ(week.days[5].periods[0].windSpeed, 13);  // 30 mph
    EXPECT_EQ(week.days[0].periods[3].windSpeed, 7);   // 15 mph
}

TEST(AccuWeatherForecast, DailyFahrenheitRounding) {
    // Only the daily pages: -4 F on the second one.
    std::string text;
    const auto urls = AccuWeatherForecastUrls("http://site", "en/us/new-york-ny/349727");
    for (int n = 0; n < 7; ++n) text += testsupport::readFile(kSite / urls[n].substr(12));
    const ForecastWeek week = ParseAccuWeatherForecast(text);
    EXPECT_EQ(week.days[0].periods[0].tempM, 25);   // 77 F
    EXPECT_EQ(week.days[1].periods[3].tempM, -19);  // -4 F, daily rounding
}

TEST(AccuWeatherForecast, ShortAndLongPagesStayOnTheirDay) {
    const ForecastWeek week = ParseAccuWeatherForecast(SavedForecastText("no/bergen/254"));
    // The page cut short keeps its temperature; what it lacks stays unknown rather than being
    // taken from the next page.
    const ForecastDay& cut = week.days[1];
    // Day 1's page is cut before its sun times, so they stay unknown.
    EXPECT_EQ(cut.sunriseHour, kUnknownValue);
    EXPECT_EQ(cut.sunsetMinute, kUnknownValue);
    // Day 1 lies in the hourly range, so the hourly 4 replaces the daily 13.
    EXPECT_EQ(cut.periods[0].tempM, 4);  // hourly value of day 1 (the daily page said 13)
    EXPECT_EQ(week.days[5].periods[0].tempM, 17);
    // The long page's sun times lie beyond the kept head and are ignored.
    EXPECT_EQ(week.days[2].sunriseHour, kUnknownValue);
    EXPECT_EQ(week.days[2].sunsetHour, kUnknownValue);
    // The following pages are read as their own days.
    EXPECT_EQ(week.days[3].sunriseMinute, 37);
    EXPECT_EQ(week.days[6].sunsetMinute, 56);
    EXPECT_EQ(week.days[6].periods[0].tempM, 18);
}

TEST(AccuWeatherForecast, MissingPagesAndMarkers) {
    // Empty input still gives a full week, with every value unknown.
    EXPECT_EQ(ParseAccuWeatherForecast("").days[0].periods[0].tempM, kUnknownValue);
    // A page without its date marker adds nothing; the next page still counts.
    const std::string noDate = "<!DOCTYPE html><b>High</b>: 12°C<";
    const std::string day = testsupport::readFile(kSite / "m/en-us/fr/paris/623/details2.aspx");
    // The values of the saved details2 page land on day 1, and day 0 stays unknown.
    const ForecastWeek week = ParseAccuWeatherForecast(noDate + day);
    EXPECT_EQ(week.days[0].periods[0].tempM, kUnknownValue);
    EXPECT_EQ(week.days[1].periods[0].tempM, 13);
}

TEST(AccuWeatherSearch, SavedPages) {
    const auto results =
        ParseAccuWeatherSearch(testsupport::readFile(kSite / "m/MultipleLocations.aspx?loc=Paris"));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].display, "Paris, France");
    // The result link "en-us/fr/paris/623/Quick-Look.aspx" becomes the identifier
    // "en/fr/paris/623". The "en-us" becomes "en" and the file name is dropped.
    EXPECT_EQ(results[0].id, "en/fr/paris/623");
    EXPECT_EQ(results[2].display, "Paris, ON, CA");
    EXPECT_EQ(results[2].id, "en/ca/paris/n3l");
    EXPECT_TRUE(ParseAccuWeatherSearch(
                    testsupport::readFile(kSite / "m/MultipleLocations.aspx?loc=Nowhere"))
                    .empty());
    EXPECT_TRUE(ParseAccuWeatherSearch("").empty());
    // Links after the list are not results.
    EXPECT_TRUE(
        ParseAccuWeatherSearch("<ul></ul><a href=\"en-us/x/y/Quick-Look.aspx\">Y</a>").empty());
    // A link of another kind before a place does not hide it.
    const auto afterOther = ParseAccuWeatherSearch(
        "<ul><li><a href=\"/help\">Help</a></li><li><a href=\"top\">Top</a></li>"
        "<li><a href=\"en-us/fr/paris/623/Quick-Look.aspx\">Paris, France</a></li></ul>");
    ASSERT_EQ(afterOther.size(), 1u);
    EXPECT_EQ(afterOther[0].display, "Paris, France");
    EXPECT_EQ(afterOther[0].id, "en/fr/paris/623");
}

}  // namespace
