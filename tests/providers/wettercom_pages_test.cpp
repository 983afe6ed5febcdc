#include <gtest/gtest.h>

#include <filesystem>

#include "common/page_charset.h"
#include "providers/wettercom/wettercom_pages.h"
#include "providers/wettercom/wettercom_urls.h"
#include "tests/support/temp_env.h"

namespace {

const std::filesystem::path kSite =
    std::filesystem::path(NIMBRELLE_SOURCE_DIR) / "tests/standin/sites/wettercom";

// A saved page as the transfer decodes it (the saved pages are ISO-8859-1).
std::string SavedPage(const std::string& path) {
    const std::string bytes = testsupport::readFile(kSite / path);
    return DecodePage(bytes, PageCharsetOf("", bytes, PageCharset::Utf8));
}

// What a forecast transfer of the saved city delivers: its seven pages in request order.
std::string SavedForecastText(std::vector<size_t>* pageStarts = nullptr) {
    std::string text;
    for (const std::string& url : WetterComForecastUrls("http://site", "DE0001020")) {
        if (pageStarts) pageStarts->push_back(text.size());
        text += SavedPage(url.substr(std::string("http://site/").size()));
    }
    return text;
}

TEST(WetterComUrls, PathsInOrderAndQueriesThatCannotBreakThem) {
    const auto urls = WetterComForecastUrls("http://h", "DE0001020");
    ASSERT_EQ(urls.size(), 7u);
    EXPECT_EQ(urls[0], "http://h/;city=DE0001020;day=1;land=DE/vorhersage");
    EXPECT_EQ(urls[6], "http://h/;city=DE0001020;day=7;land=DE/vorhersage");
    EXPECT_EQ(WetterComSearchUrl("http://h", "Bad Tölz"),
              "http://h/;land=DE/suche?search=Bad%20T%c3%b6lz");
    EXPECT_EQ(WetterComSearchUrl("http://h", "a&b#c"), "http://h/;land=DE/suche?search=a%26b%23c");
}

TEST(WetterComValues, ConditionsAndCompass) {
    struct Case {
        const char* text;
        int clouds;
        int precipitation;
        int stormRain;
    };
    const Case cases[] = {
        {"wolkig, leichter Regen", 4, 2, 0},  // rain is tested first
        {"Regen - Schauer", 4, 2, 0},
        {"mäßiger Regen", 4, 3, 0},
        {"starker Regen", 4, 3, 0},
        {"leichtes Gewitter", 4, 3, 1},
        {"leichter Schnee", 4, 4, 0},
        {"mäßiger Schnee", 4, 5, 0},
        {"sonnig", 1, 1, 0},
        {"klar", 1, 1, 0},
        {"leicht bewölkt", 2, 1, 0},
        {"wolkig", 3, 1, 0},
        {"bedeckt", 4, 1, 0},
        {"Nebel", 0, 0, 0},
    };
    for (const Case& c : cases) {
        ForecastPeriod period;
        period.clouds = 9;
        ApplyWetterComCondition(c.text, period);
        EXPECT_EQ(period.clouds, c.clouds) << c.text;
        EXPECT_EQ(period.precipitation, c.precipitation) << c.text;
        EXPECT_EQ(period.stormRain, c.stormRain) << c.text;
    }
    const std::pair<const char*, int> compass[] = {
        {"", 1},     {"N", 2},    {"NO", 3},   {"O", 4},    {"SO", 5},   {"S", 6},    {"SW", 7},
        {"W", 8},    {"NW", 9},   {"WNW", 10}, {"NNW", 11}, {"NNO", 12}, {"ONO", 13}, {"WSW", 14},
        {"SSO", 15}, {"SSW", 16}, {"OSO", 17}, {"NE", 0},   {"no", 0},   {" N", 0},
    };
    for (const auto& [text, code] : compass) EXPECT_EQ(WetterComCompassCode(text), code) << text;
}

TEST(WetterComForecast, SavedPagesOfACity) {
    std::vector<size_t> starts;
    const std::string text = SavedForecastText(&starts);
    const ForecastWeek week = ParseWetterComForecast(text, starts);
    struct Row {
        int day, period, tempM, clouds, precipitation, stormRain, windDir, windSpeed;
    };
    const Row rows[] = {
        {0, 0, 12, 2, 1, 0, 3, 5},   // 18 km/h from NO
        {0, 2, 15, 3, 1, 0, 1, 0},   // calm
        {1, 0, 8, 4, 2, 0, 7, 7},    // "wolkig, leichter Regen"
        {1, 1, 10, 4, 3, 0, 8, 8},   // "mäßiger Regen" from an ISO-8859-1 page
        {2, 0, 3, 4, 3, 1, 4, 14},   // the third page declares its charset in a meta tag only
        {2, 2, -2, 4, 5, 0, 12, 4},  // "mäßiger Schnee"
        {3, 0, 4, 4, 1, 0, 0, 3},    // a wind text without a direction
        {3, 1, 6, 0, 0, 0, 6, 3},    // ... takes nothing from the next block
        {4, 3, 8, 4, 1, 0, 8, 5},    // the page after the short one is on its own day
        {6, 3, 5, 4, 1, 0, 9, 8},
    };
    for (const Row& r : rows) {
        const ForecastPeriod& p = week.days[r.day].periods[r.period];
        SCOPED_TRACE(testing::Message() << "day " << r.day << " period " << r.period);
        EXPECT_EQ(p.tempM, r.tempM);
        EXPECT_EQ(p.clouds, r.clouds);
        EXPECT_EQ(p.precipitation, r.precipitation);
        EXPECT_EQ(p.stormRain, r.stormRain);
        EXPECT_EQ(p.windDir, r.windDir);
        EXPECT_EQ(p.windSpeed, r.windSpeed);
    }
    // A day page with three blocks leaves its night unknown.
    const ForecastPeriod& night = week.days[3].periods[3];
    EXPECT_EQ(night.tempM, kUnknownValue);
    EXPECT_EQ(night.windSpeed, kUnknownValue);
    EXPECT_EQ(night.clouds, 0);
    // The site gives no sun times, humidity or UV.
    EXPECT_EQ(week.days[0].sunriseHour, kUnknownValue);
    EXPECT_EQ(week.days[0].periods[0].humidity, kUnknownValue);

    // Without the page starts the pages are told apart by their "<html>".
    const ForecastWeek again = ParseWetterComForecast(text);
    EXPECT_EQ(again.days[4].periods[3].tempM, 8);
    EXPECT_EQ(again.days[3].periods[3].tempM, kUnknownValue);
}

TEST(WetterComForecast, BadPagesNeverReadOutOfRange) {
    std::vector<size_t> starts;
    const std::string text = SavedForecastText(&starts);
    for (size_t cut = 0; cut < text.size(); cut += 41)
        ParseWetterComForecast(std::string_view(text).substr(0, cut));
    EXPECT_FALSE(WeekHasKnownValue(ParseWetterComForecast("")));
    EXPECT_FALSE(WeekHasKnownValue(
        ParseWetterComForecast(SavedPage(";city=DE0000000;day=1;land=DE/vorhersage"))));

    // A first page that failed (a 404 leaves it empty) moves no other page.
    std::vector<size_t> missing = starts;
    const std::string rest = text.substr(starts[1]);
    for (size_t& s : missing) s = s < starts[1] ? 0 : s - starts[1];
    const ForecastWeek week = ParseWetterComForecast(rest, missing);
    EXPECT_EQ(week.days[0].periods[0].tempM, kUnknownValue);
    EXPECT_EQ(week.days[1].periods[0].tempM, 8);
    EXPECT_EQ(week.days[6].periods[3].tempM, 5);

    const ForecastPeriod absurd = ParseWetterComForecast(
                                      "<html><div class=\"value2\">99999999999</div>"
                                      "<div>sonnig</div>Wind: -99999999999 km/h, NO<")
                                      .days[0]
                                      .periods[0];
    EXPECT_EQ(absurd.tempM, INT32_MAX);
    EXPECT_EQ(absurd.windSpeed, -596523235);
    EXPECT_EQ(absurd.windDir, 3);
}

TEST(WetterComSearch, SavedAnswers) {
    const auto list = ParseWetterComSearch(SavedPage(";land=DE/suche?search=Frankfurt"));
    // Line ends and trailing blanks are trimmed; the entry with a broken code is left out and
    // the advertisement after the list is not a result.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].display, "Frankfurt am Main (Hessen)");
    EXPECT_EQ(list[0].id, "DE0002989");
    EXPECT_EQ(list[1].display, "Frankfurt (Oder)");
    EXPECT_EQ(list[2].display, "Frankfurt-Höchst");
    EXPECT_EQ(list[2].id, "DE0002991");

    const auto berlin = ParseWetterComSearch(SavedPage(";land=DE/suche?search=Berlin"));
    ASSERT_EQ(berlin.size(), 1u);
    EXPECT_EQ(berlin[0].display, "Berlin");
    EXPECT_EQ(berlin[0].id, "DE0001020");
    const auto munich = ParseWetterComSearch(SavedPage(";land=DE/suche?search=München"));
    ASSERT_EQ(munich.size(), 1u);
    EXPECT_EQ(munich[0].display, "München, Bayern");  // cut at the last ","

    EXPECT_TRUE(ParseWetterComSearch(SavedPage(";land=DE/suche?search=Atlantis")).empty());
    EXPECT_TRUE(ParseWetterComSearch("").empty());
    EXPECT_TRUE(
        ParseWetterComSearch("<title>Wettervorhersage - Berlin - wetter.com</title>").empty());
    EXPECT_TRUE(
        ParseWetterComSearch("<p>Suchergebnise</p><a href=\"/;city=;land=DE\">X\n").empty());
}

}  // namespace
