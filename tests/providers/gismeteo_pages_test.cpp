#include <gtest/gtest.h>

#include <filesystem>

#include "common/codepage1251.h"
#include "providers/gismeteo/gismeteo_pages.h"
#include "providers/gismeteo/gismeteo_urls.h"
#include "tests/support/temp_env.h"

namespace {

const std::filesystem::path kSite =
    std::filesystem::path(NIMBRELLE_SOURCE_DIR) / "tests/standin/sites/gismeteo";

// A saved page as the transfer delivers it: decoded from code page 1251.
std::string SavedPage(const std::string& path) {
    return Cp1251ToUtf8(testsupport::readFile(kSite / path));
}

std::string SearchAnswer(const std::string& query) {
    return SavedPage("city?gis20100317000001386=" + query + "&searchQueryData=");
}

TEST(GisMeteoValues, WindPicturesAndConditions) {
    const std::pair<const char*, int> pictures[] = {
        {"/i/wind/0.gif", 1}, {"/i/wind/1.gif", 2},  {"/i/wind/5.gif", 6},
        {"/i/wind/8.gif", 9}, {"/i/wind/10.gif", 1},  // "0.gif" is tested first
        {"/i/wind/9.gif", 0}, {"/i/wind/3.png", 0},  {"", 0},
    };
    for (const auto& [picture, code] : pictures)
        EXPECT_EQ(GisMeteoWindDirection(picture), code) << picture;

    struct Case {
        const char* text;
        int clouds, precipitation, storm, fog;
    };
    const Case cases[] = {
        {"Ясно", 1, 1, 0, 0},
        {"Малооблачно, небольшой дождь", 2, 2, 0, 0},
        {"Облачно, дождь, гроза", 3, 3, 1, 0},
        {"Пасмурно, небольшой снег", 4, 4, 0, 0},
        {"Малооблачно, дымка", 2, 1, 0, 1},
        {"гроза", 0, 1, 1, 0},  // unlike the other services, no rain is made of it
        {"ясно", 0, 1, 0, 0},   // the site writes the cloud words capitalised
        {"", 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        ForecastPeriod p;
        ApplyGisMeteoCondition(c.text, p);
        EXPECT_EQ(p.clouds, c.clouds) << c.text;
        EXPECT_EQ(p.precipitation, c.precipitation) << c.text;
        EXPECT_EQ(p.stormRain, c.storm) << c.text;
        EXPECT_EQ(p.fog, c.fog) << c.text;
    }
}

TEST(GisMeteoForecast, WeeklyPage) {
    const ForecastWeek week = ParseGisMeteoForecast(SavedPage("city/weekly/4368"));
    const ForecastDay& today = week.days[0];
    EXPECT_EQ(today.waterTemp, 4);
    EXPECT_EQ(today.sunriseHour, 7);  // "7:35"
    EXPECT_EQ(today.sunriseMinute, 35);
    EXPECT_EQ(today.sunsetHour, 16);
    EXPECT_EQ(today.sunsetMinute, 5);
    EXPECT_EQ(week.days[1].sunriseHour, kUnknownValue);
    EXPECT_EQ(week.days[1].waterTemp, kUnknownValue);
    // The first block of a day is its night, kept as the last period.
    const ForecastPeriod& night = today.periods[3];
    EXPECT_EQ(night.tempM, -8);
    EXPECT_EQ(night.pressure, 745);
    EXPECT_EQ(night.windDir, 1);
    EXPECT_EQ(night.windSpeed, 1);
    EXPECT_EQ(night.humidity, 5);
    EXPECT_EQ(night.clouds, 1);
    const ForecastPeriod& morning = today.periods[0];
    EXPECT_EQ(morning.tempM, -5);
    EXPECT_EQ(morning.windDir, 2);
    EXPECT_EQ(morning.humidity, 15);
    EXPECT_EQ(morning.precipitation, 2);
    // The last block: day 6, evening ("+1" + 6 days).
    const ForecastPeriod& last = week.days[6].periods[2];
    EXPECT_EQ(last.tempM, 7);
    EXPECT_EQ(last.pressure, 751);
    EXPECT_EQ(last.humidity, 41);

    EXPECT_EQ(ParseGisMeteoForecast(SavedPage("city/weekly/5233")).days[0].waterTemp,
              kUnknownValue);  // the page's 0
}

TEST(GisMeteoForecast, PagesWithoutTheWaterLineOrWithBrokenBlocks) {
    // Everything is read after "Температура воды": without it nothing at all is known.
    for (const std::string& page : {SavedPage("city/weekly/4862"), std::string(),
                                    testsupport::readFile(kSite / "city/weekly/4368"),  // cp1251
                                    std::string("<tr class=\"lines ccc\"><td class=\"c3\">5&deg;")})
        EXPECT_FALSE(WeekHasKnownValue(ParseGisMeteoForecast(page))) << page;

    // A block without its pressure leaves that value unknown, not the next block's.
    const std::string page =
        "Температура воды</a>3&deg;"
        R"(<tr class="lines ccc"><span>Ясно</span><td class="c3">1&deg;</td>)"
        R"(<td class="c5"><img src="/w/2.gif">4</td>)"
        R"(<tr class="lines ccc"><span>Облачно</span><td class="c3">2&deg;</td><td class="c4">750<)";
    const ForecastWeek week = ParseGisMeteoForecast(page);
    EXPECT_EQ(week.days[0].periods[3].pressure, kUnknownValue);
    EXPECT_EQ(week.days[0].periods[3].windDir, 3);
    EXPECT_EQ(week.days[0].periods[3].windSpeed, 4);
    EXPECT_EQ(week.days[0].periods[0].pressure, 750);
    EXPECT_EQ(week.days[0].periods[0].windSpeed, kUnknownValue);
    EXPECT_EQ(week.days[0].periods[1].tempM, kUnknownValue);
}

TEST(GisMeteoForecast, EveryCutOfAPageIsReadSafely) {
    const std::string page = SavedPage("city/weekly/4368");
    const ForecastWeek whole = ParseGisMeteoForecast(page);
    for (size_t cut = 0; cut < page.size(); cut += 5) {
        const ForecastWeek week = ParseGisMeteoForecast(std::string_view(page).substr(0, cut));
        for (int day = 0; day < 7; ++day)
            for (int p = 0; p < 4; ++p) {
                const int humidity = week.days[day].periods[p].humidity;
                if (humidity != kUnknownValue) {
                    // A value needs its end marker: a cut never shortens one or moves it.
                    EXPECT_EQ(humidity, whole.days[day].periods[p].humidity) << cut;
                }
            }
    }
}

TEST(GisMeteoSearch, ListAndOnePlacePages) {
    const auto list = ParseGisMeteoSearch(SearchAnswer("Москва"));
    ASSERT_EQ(list.size(), 3u);  // the code with a blank is left out, the popular link too
    EXPECT_EQ(list[0].display, "Москва, Россия");
    EXPECT_EQ(list[0].id, "4368");
    EXPECT_EQ(list[1].display, "Москва, Idaho, Columia");  // a Latin "b" goes with the tags
    EXPECT_EQ(list[1].id, "11922");
    EXPECT_EQ(list[2].id, "12600");

    const auto one = ParseGisMeteoSearch(SearchAnswer("Сочи"));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].display, "Сочи");
    EXPECT_EQ(one[0].id, "5233");

    EXPECT_TRUE(ParseGisMeteoSearch(SearchAnswer("Атлантида")).empty());
    EXPECT_TRUE(ParseGisMeteoSearch("").empty());
    // A one-place page without its link, or without a name, lists nothing.
    EXPECT_TRUE(ParseGisMeteoSearch("Прогноз погоды на 1-3 дня по г. Сочи <p>").empty());
    EXPECT_TRUE(ParseGisMeteoSearch("Прогноз погоды на 1-3 дня по г.  <a href=\"/city/daily/1/\">")
                    .empty());
    // A list without its end marker runs to the end of the page; a link without a code ends it.
    const auto open = ParseGisMeteoSearch(
        "<h3>Населённые пункты</h3><a href=\"/city/daily/7/\"><span><b>A</b></span>"
        "<a href=\"/city/daily//\"><span><b>B</b></span><a href=\"/city/daily/8/\"><b>C</span>");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].id, "7");
}

TEST(GisMeteoUrls, Requests) {
    EXPECT_EQ(GisMeteoSearchUrl("http://g", "Сочи"),
              "http://g/city?gis20100317000001386=%d0%a1%d0%be%d1%87%d0%b8&searchQueryData=");
    EXPECT_EQ(GisMeteoSearchUrl("http://g", "a b&c"),
              "http://g/city?gis20100317000001386=a%20b%26c&searchQueryData=");
    EXPECT_EQ(GisMeteoForecastUrl("http://g", "4368"), "http://g/city/weekly/4368");
    for (const char* bad : {"", "43 68", "4368/../x", "43.68", "4368?a=1", "Сочи"})
        EXPECT_EQ(GisMeteoForecastUrl("http://g", bad), "") << bad;
}

}  // namespace
