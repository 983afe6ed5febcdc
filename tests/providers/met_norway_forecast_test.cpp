// The MET Norway answers mapped onto the week: symbols, UTC steps that thin out to six hours,
// and the sun answers with polar days.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/system_time.h"
#include "providers/met_norway/met_norway_forecast.h"

namespace {

using Json = nlohmann::json;

// Loads rules for December 2026 and dereferences the result unchecked, so only known zone names
// may be passed.
ZoneClock Clock(const char* zone) {
    return *ZoneClock::Load(zone, *ParseCalendarTime("2026-12-01"),
                            *ParseCalendarTime("2026-12-31"));
}

// Steps from midnight UTC of the first day: hourly for two days, then every six hours. The
// temperature of a step is its hour counted from the start.
std::string Forecast(const std::string& firstDate) {
    // The steps count from firstDate's midnight, read as UTC.
    const int64_t start = *ParseCalendarTime(firstDate);
    Json series = Json::array();
    // Appends one step h hours after start, with its details and a "cloudy" summary under the
    // given period key.
    const auto add = [&](int h, const char* period) {
        const SystemTime t = SecondsToSystemTime(start + h * 3600);
        char time[48];
        // Writes the step time as UTC with seconds and a trailing Z.
        std::snprintf(time, sizeof time, "%04u-%02u-%02uT%02u:00:00Z", t.year, t.month, t.day,
                      t.hour);
        Json step;
        step["time"] = time;
        step["data"]["instant"]["details"] = {
            {"air_temperature", h},      {"relative_humidity", 80.4},
            {"cloud_area_fraction", 50}, {"air_pressure_at_sea_level", 1000},
            {"wind_speed", 2.5},         {"wind_from_direction", 270}};
        step["data"][period]["summary"]["symbol_code"] = "cloudy";
        series.push_back(step);
    };
    // Hourly steps for hours 0 to 47, then six-hourly steps from 48 up to, but not including, 216.
    for (int h = 0; h < 48; ++h) add(h, "next_1_hours");
    for (int h = 48; h < 9 * 24; h += 6) add(h, "next_6_hours");
    Json answer;
    answer["properties"]["timeseries"] = series;
    return answer.dump();
}

// Builds a sun answer. Passing JSON null leaves a time empty, as for polar night.
std::string Sun(const Json& sunrise, const Json& sunset) {
    Json answer;
    answer["properties"]["sunrise"]["time"] = sunrise;
    answer["properties"]["sunset"]["time"] = sunset;
    return answer.dump();
}

TEST(MetNorwayForecast, RequestAddresses) {
    const PlaceId place{59.91273, 10.74609, "Europe/Oslo", 11};
    const int64_t day = *ParseCalendarTime("2026-12-14");
    // Coordinates are written with four decimals; the altitude is the place's elevation.
    EXPECT_EQ(MetForecastUrl("http://h", place),
              "http://h/weatherapi/locationforecast/2.0/compact?lat=59.9127&lon=10.7461"
              "&altitude=11");
    // The offset in seconds is written as ±HH:MM, with the plus sign percent-encoded as %2B and
    // the minus left as it is. 20700 s is 5 h 45 min.
    EXPECT_EQ(MetSunUrl("http://h", place, day, 3600),
              "http://h/weatherapi/sunrise/3.0/sun?lat=59.9127&lon=10.7461&date=2026-12-14"
              "&offset=%2B01:00");
    EXPECT_EQ(MetSunUrl("http://h", {40.7143, -74.006, "America/New_York", {}}, day, -18000),
              "http://h/weatherapi/sunrise/3.0/sun?lat=40.7143&lon=-74.0060&date=2026-12-14"
              "&offset=-05:00");
    EXPECT_NE(MetSunUrl("http://h", place, day, 20700).find("&offset=%2B05:45"), std::string::npos);
}

TEST(MetNorwayForecast, SymbolsByName) {
    struct Case {
        const char* symbol;
        int precipitation, storm, fog;
    };
    // Suffixes such as _day, _night and _polartwilight change nothing. "light" gives 2 for rain
    // but 4 for snow or sleet. Plain rain gives 3. Plain or heavy snow and sleet give 5. "thunder"
    // sets storm, "fog" sets fog, and an empty symbol gives 0.
    const std::vector<Case> cases = {
        {"clearsky_day", 1, 0, 0},
        {"fair_night", 1, 0, 0},
        {"partlycloudy_polartwilight", 1, 0, 0},
        {"cloudy", 1, 0, 0},
        {"fog", 1, 0, 1},
        {"lightrain", 2, 0, 0},
        {"lightrainshowers_day", 2, 0, 0},
        {"rain", 3, 0, 0},
        {"heavyrainshowers_night", 3, 0, 0},
        {"rainandthunder", 3, 1, 0},
        {"lightsnow", 4, 0, 0},
        {"lightsleetshowers_day", 4, 0, 0},
        {"snow", 5, 0, 0},
        {"heavysleet", 5, 0, 0},
        {"lightssnowshowersandthunder_day", 4, 1, 0},
        {"heavysnowandthunder", 5, 1, 0},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        WeatherSample s;
        ApplyMetSymbol(c.symbol, &s);
        EXPECT_EQ((std::vector<int>{s.precipitation, s.storm, s.fog}),
                  (std::vector<int>{c.precipitation, c.storm, c.fog}))
            << c.symbol;
    }
}

TEST(MetNorwayForecast, HourlyThenSixHourlyStepsOnTheCitysClock) {
    const int64_t firstDay = *ParseCalendarTime("2026-12-14");
    // Oslo (UTC+1): 07:00 there is 06:00 UTC, the step of hour 6.
    MetWeek oslo =
        ParseMetNorwayForecast(Forecast("2026-12-14"), {}, firstDay, Clock("Europe/Oslo"));
    // Hour 6 is 07:00 in Oslo. The night instant, 01:00 of the next local day, is 00:00 UTC, the
    // step of hour 24.
    EXPECT_EQ(oslo.week.days[0].periods[0].tempM, 6);
    EXPECT_EQ(oslo.week.days[0].periods[3].tempM, 24);
    // 80.4 % rounds to 80; 270° at 2.5 m/s gives code 8; 50 % cover gives 3.
    EXPECT_EQ(oslo.week.days[0].periods[1].humidity, 80);
    EXPECT_EQ(oslo.week.days[0].periods[1].windDir, 8);
    EXPECT_EQ(oslo.week.days[0].periods[1].uv, -666);  // the compact answer has no UV
    EXPECT_EQ(oslo.week.days[0].periods[1].clouds, 3);
    EXPECT_EQ(oslo.week.days[0].periods[1].precipitation, 1);
    // Kolkata (UTC+5:30): six-hourly steps fall on 05:30, 11:30, 17:30 and 23:30 there; each
    // window takes its step nearest to the instant.
    MetWeek kolkata =
        ParseMetNorwayForecast(Forecast("2026-12-14"), {}, firstDay, Clock("Asia/Kolkata"));
    // Day 3 is past the 48 hourly steps. Local midnight of day 3 is hour 72 minus 5:30, so hour 72
    // falls at 05:30 there, inside the 04–09 window.
    const ForecastDay& day3 = kolkata.week.days[3];
    EXPECT_EQ((std::vector<int>{day3.periods[0].tempM, day3.periods[1].tempM, day3.periods[2].tempM,
                                day3.periods[3].tempM}),
              (std::vector<int>{72, 78, 84, 90}));
    // Hour 72 is the only step in the morning window, so it is also the low.
    EXPECT_EQ(day3.periods[0].tempL, 72);
    // Hourly steps fall on the half hour there: 06:30 and 07:30 are as near, the earlier wins.
    EXPECT_EQ(kolkata.week.days[0].periods[0].tempM, 1);
}

TEST(MetNorwayForecast, SunAnswersWithPolarDays) {
    const int64_t firstDay = *ParseCalendarTime("2026-12-14");
    // One sun answer per day from firstDay, six in all; day 6 gets none.
    const std::vector<std::string> sun = {
        Sun("2026-12-14T09:18+01:00", "2026-12-14T15:12+01:00"),
        Sun(nullptr, nullptr),                                    // polar night
        Sun("2026-06-01T01:00+01:00", "2026-12-17T00:00+01:00"),  // sun above since June
        "",                                                       // no answer
        "<html>Service unavailable</html>",
        Sun("2026-12-19T09:20Z", "2026-12-19T15:15Z"),
    };
    std::vector<std::string_view> views(sun.begin(), sun.end());
    // The forecast text is not JSON, so every period stays −666. The sun answers are still read.
    const MetWeek met = ParseMetNorwayForecast("not json", views, firstDay, Clock("Europe/Oslo"));
    // Bits 1 and 2 are set: day 1 has no times, and day 2 rises before the day. Days 3 and 4, with
    // an empty answer and one that is not JSON, leave their times unknown but set no bit.
    EXPECT_EQ(met.polarDays, 0b110u);
    const auto sunOf = [&](int d) {
        const ForecastDay& day = met.week.days[d];
        return std::vector<int>{day.sunriseHour, day.sunriseMinute, day.sunsetHour,
                                day.sunsetMinute};
    };
    EXPECT_EQ(sunOf(0), (std::vector<int>{9, 18, 15, 12}));
    for (int d : {1, 2, 3, 4, 6}) EXPECT_EQ(sunOf(d), (std::vector<int>(4, -666))) << d;
    // UTC times are shown on Oslo's clock, so 09:20Z becomes 10:20.
    EXPECT_EQ(sunOf(5), (std::vector<int>{10, 20, 16, 15}));
    EXPECT_EQ(met.week.days[0].periods[0].tempM, -666);  // the forecast answer was no JSON
}

}  // namespace
