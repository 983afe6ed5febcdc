// The Open-Meteo answer mapped onto the week, for cities west and east of UTC and across a
// daylight-saving change, with unknown values, polar days and broken answers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/system_time.h"
#include "providers/consistency_check.h"
#include "providers/open_meteo/open_meteo_forecast.h"

namespace {

using Json = nlohmann::json;

// This formats calendar seconds as YYYY-MM-DD, the form the answer uses for its daily dates.
std::string Date(int64_t calendarSeconds) {
    const SystemTime t = SecondsToSystemTime(calendarSeconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", t.year, t.month, t.day);
    return text;
}

// An answer as the service writes it: eight days of hourly steps from the first date, every
// time in one fixed offset, with ordinary weather that passes every check.
struct Answer {
    Answer(const std::string& firstDate, int offsetSeconds) {
        // The temperature of each step is its index h, so a value read back names its step. For
        // example, 13 is step 13, 13:00 of the first day. Every day's sunrise is written 08:05 and
        // its sunset 16:40.
        const int64_t start = *ParseCalendarTime(firstDate);
        json["utc_offset_seconds"] = offsetSeconds;
        Json& hourly = json["hourly"];
        for (int h = 0; h < 8 * 24; ++h) {
            const SystemTime t = SecondsToSystemTime(start + h * 3600);
            char text[48];
            std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:00", t.year, t.month, t.day,
                          t.hour);
            hourly["time"].push_back(text);
            hourly["temperature_2m"].push_back(h);
            hourly["relative_humidity_2m"].push_back(71);
            hourly["weather_code"].push_back(3);
            hourly["cloud_cover"].push_back(90);
            hourly["pressure_msl"].push_back(1013.2);
            hourly["wind_speed_10m"].push_back(3.2);
            hourly["wind_direction_10m"].push_back(185);
            hourly["uv_index"].push_back(1.5);
        }
        for (int d = 0; d < 8; ++d) {
            const std::string date = Date(start + d * 86400);
            json["daily"]["time"].push_back(date);
            json["daily"]["sunrise"].push_back(date + "T08:05");
            json["daily"]["sunset"].push_back(date + "T16:40");
        }
    }
    // This returns a reference, so a test can overwrite a single entry with another number, null
    // or a string.
    Json& Hourly(const char* key, int index) { return json["hourly"][key][index]; }
    std::string Text() const { return json.dump(); }
    Json json;
};

// The zone rules are loaded over a span that covers every date these tests use.
ZoneClock Clock(const char* zone) {
    return *ZoneClock::Load(zone, *ParseCalendarTime("2026-01-01"),
                            *ParseCalendarTime("2027-01-10"));
}

std::vector<int> Temps(const ForecastDay& day) {
    std::vector<int> t;
    for (const ForecastPeriod& p : day.periods) t.push_back(p.tempM);
    return t;
}

TEST(OpenMeteoForecast, RequestAddress) {
    const PlaceId place{52.52437, 13.41053, "Europe/Berlin", 74};
    // Coordinates are rounded to four decimals: 52.52437 becomes 52.5244 and 13.41053 becomes
    // 13.4105. The zone's slash is written %2f, and end_date is seven days after start_date.
    EXPECT_EQ(OpenMeteoForecastUrl("http://h", place, *ParseCalendarTime("2026-12-28")),
              "http://h/v1/forecast?latitude=52.5244&longitude=13.4105&elevation=74"
              "&hourly=temperature_2m,relative_humidity_2m,weather_code,cloud_cover,pressure_msl,"
              "wind_speed_10m,wind_direction_10m,uv_index&daily=sunrise,sunset"
              "&wind_speed_unit=ms&timezone=Europe%2fBerlin&start_date=2026-12-28"
              "&end_date=2027-01-04");
}

TEST(OpenMeteoForecast, InstantsFallOnTheCitysOwnHoursWestAndEast) {
    // The temperature of each step is its position in the series, so a value names its step.
    for (const auto& [zone, offset] : std::vector<std::pair<const char*, int>>{
             {"America/New_York", -18000}, {"Asia/Tokyo", 32400}}) {
        const int64_t firstDay = *ParseCalendarTime("2026-12-14");
        const LiveWeek live =
            ParseOpenMeteoForecast(Answer("2026-12-14", offset).Text(), firstDay, Clock(zone));
        // The periods are read at 07:00, 13:00, 19:00 and 01:00 of the next day, so day 0 gives 7,
        // 13, 19, 25 and day 6 gives 144 + 7 = 151 and so on. Both zones give the same values
        // because the answer's times are in the city's own offset.
        EXPECT_EQ(Temps(live.week.days[0]), (std::vector<int>{7, 13, 19, 25})) << zone;
        EXPECT_EQ(Temps(live.week.days[6]), (std::vector<int>{151, 157, 163, 169})) << zone;
        // The low and high of day 2's night are the lowest and highest of steps 70 to 75, the
        // hours around its 01:00 step 73.
        EXPECT_EQ(live.week.days[2].periods[3].tempL, 70) << zone;
        EXPECT_EQ(live.week.days[2].periods[3].tempH, 75) << zone;
        EXPECT_EQ((std::vector<int>{live.week.days[3].sunriseHour, live.week.days[3].sunriseMinute,
                                    live.week.days[3].sunsetHour, live.week.days[3].sunsetMinute}),
                  (std::vector<int>{8, 5, 16, 40}));
        EXPECT_EQ(live.polarDays, 0u);
    }
}

TEST(OpenMeteoForecast, ADaylightSavingChangeInsideTheWeekMovesTheSteps) {
    // The series keeps summer time's offset (+2) throughout; from 25 October Berlin's clock
    // reads one hour less, so 07:00 there is the step written 08:00.
    const int64_t firstDay = *ParseCalendarTime("2026-10-22");
    Answer answer("2026-10-22", 7200);
    const LiveWeek live = ParseOpenMeteoForecast(answer.Text(), firstDay, Clock("Europe/Berlin"));
    EXPECT_EQ(Temps(live.week.days[2]), (std::vector<int>{55, 61, 67, 73}));
    // Day 3's morning is 3 * 24 + 8 = 80, the step written 08:00, where day 2's morning is 48 + 7
    // = 55.
    EXPECT_EQ(Temps(live.week.days[3]), (std::vector<int>{80, 86, 92, 98}));
    // Sunrise written 08:05 (+2) is 07:05 on the winter clock.
    EXPECT_EQ(live.week.days[2].sunriseHour, 8);
    EXPECT_EQ(live.week.days[3].sunriseHour, 7);
    EXPECT_EQ(live.week.days[3].sunsetMinute, 40);
}

TEST(OpenMeteoForecast, ValuesCodesAndAMissingPressure) {
    const int64_t firstDay = *ParseCalendarTime("2026-12-14");
    Answer answer("2026-12-14", 3600);
    for (int h = 0; h < 8 * 24; ++h) answer.Hourly("temperature_2m", h) = -1.5;
    answer.Hourly("pressure_msl", 13) = nullptr;  // day 0 noon instant
    answer.Hourly("weather_code", 11) = 80;       // showers and rain: rain wins
    answer.Hourly("weather_code", 12) = 63;
    answer.Hourly("weather_code", 19) = 95;  // thunderstorm in the evening
    answer.Hourly("weather_code", 5) = 45;   // fog in the morning
    answer.Hourly("cloud_cover", 19) = 0;
    answer.Hourly("wind_speed_10m", 25) = 0.3;  // calm at the night instant (01:00 next day)
    answer.Hourly("uv_index", 14) = 7.5;
    answer.Hourly("relative_humidity_2m", 7) = "71";  // a wrong type is an unknown value
    const LiveWeek live = ParseOpenMeteoForecast(answer.Text(), firstDay, Clock("Europe/Berlin"));
    const ForecastDay& d0 = live.week.days[0];
    // -1.5 rounds away from zero to -2.
    EXPECT_EQ(d0.periods[0].tempM, -2);  // half away from zero
    EXPECT_EQ(d0.periods[0].fog, 1);
    EXPECT_EQ(d0.periods[0].humidity, -666);
    // 1013.2 hPa becomes 760 mmHg.
    EXPECT_EQ(d0.periods[0].pressure, 760);
    // Step 13 is day 0's 13:00, so its null pressure makes period 1's pressure unknown.
    EXPECT_EQ(d0.periods[1].pressure, -666);
    EXPECT_EQ(d0.periods[1].precipitation, 3);
    // uv 7.5 rounds up to 8.
    EXPECT_EQ(d0.periods[1].uv, 8);
    EXPECT_EQ(d0.periods[2].stormRain, 1);
    EXPECT_EQ(d0.periods[2].precipitation, 3);
    // Five steps of 90 and the 0 at step 19 average to 450 / 6 = 75, which gives cloud code 3.
    EXPECT_EQ(d0.periods[2].clouds, 3);  // mean cover 75
    // Direction 185 degrees gives code 6, and 3.2 m/s rounds to 3.
    EXPECT_EQ(d0.periods[1].windDir, 6);
    EXPECT_EQ(d0.periods[1].windSpeed, 3);
    // At 0.3 m/s the wind counts as calm: direction code 1 and speed 0.
    EXPECT_EQ(d0.periods[3].windDir, 1);
    EXPECT_EQ(d0.periods[3].windSpeed, 0);

    // Only the one missing pressure reaches the report, as one token.
    ForecastWeek week = live.week;
    for (ForecastDay& day : week.days)
        for (ForecastPeriod& p : day.periods) p.humidity = 71;
    EXPECT_EQ(ConsistencyErrors(week, kOpenMeteoRules), "->ERROR_CFS_PRESSURE");
}

TEST(OpenMeteoForecast, PolarNightAndPolarDay) {
    const int64_t firstDay = *ParseCalendarTime("2026-12-14");
    Answer answer("2026-12-14", 3600);
    answer.json["daily"]["sunrise"][1] = nullptr;
    answer.json["daily"]["sunset"][1] = nullptr;
    answer.json["daily"]["sunrise"][2] = "2026-12-16T00:00";
    answer.json["daily"]["sunset"][2] = "2026-12-17T00:00";
    answer.json["daily"]["sunrise"][3] = "2026-12-17T00:00";
    answer.json["daily"]["sunset"][3] = "2026-12-17T00:00";
    answer.json["daily"]["sunrise"][4] = "not a time";
    const LiveWeek live = ParseOpenMeteoForecast(answer.Text(), firstDay, Clock("Europe/Oslo"));
    // Days 1 to 3 are polar: day 1 has no times, day 2 has daylight from midnight to the next
    // midnight, and day 3 has sunrise equal to sunset. Day 4's unreadable time is not polar, so
    // bit 4 stays clear.
    EXPECT_EQ(live.polarDays, 0b1110u);
    for (int d : {1, 2, 3, 4}) EXPECT_EQ(live.week.days[d].sunriseHour, -666) << d;
    EXPECT_EQ(live.week.days[5].sunriseHour, 8);
    // What is not polar stays checked: the unreadable day and nothing else.
    ConsistencyRules rules = kOpenMeteoRules;
    // Clearing the polar bits from sunriseDays leaves day 4 checked, so exactly one SUNRISESET
    // token appears.
    rules.sunriseDays &= ~live.polarDays;
    const std::string errors = ConsistencyErrors(live.week, rules);
    const size_t first = errors.find("->ERROR_CFS_SUNRISESET");
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(first, errors.rfind("->ERROR_CFS_SUNRISESET"));
}

TEST(OpenMeteoForecast, BrokenAnswersLeaveEverythingUnknown) {
    const int64_t firstDay = *ParseCalendarTime("2026-12-14");
    const std::string good = Answer("2026-12-14", 0).Text();
    Answer uneven("2026-12-14", 0);
    uneven.json["hourly"]["temperature_2m"] = Json::array({1, 2, 3});
    uneven.json["hourly"]["uv_index"] = "high";
    // A series of the wrong length or of the wrong type becomes unknown on its own, while the
    // other series, such as humidity, are still read.
    const LiveWeek ragged = ParseOpenMeteoForecast(uneven.Text(), firstDay, Clock("UTC"));
    EXPECT_EQ(ragged.week.days[0].periods[0].tempM, -666);
    EXPECT_EQ(ragged.week.days[0].periods[0].uv, -666);
    EXPECT_EQ(ragged.week.days[0].periods[0].humidity, 71);

    // A default ForecastWeek is the all-unknown baseline that the broken answers are compared
    // with.
    const ForecastWeek empty;
    // The broken answers are cut JSON, an HTML page, an empty array, a time that overflows with
    // the daily field not an object, and an error object. Each one leaves day 0 unknown.
    for (const std::string& text :
         {good.substr(0, good.size() / 2), std::string("<html><body>Bad gateway</body></html>"),
          std::string("[]"), std::string(R"({"hourly":{"time":[1e999]},"daily":7})"),
          std::string(R"({"error":true,"reason":"Latitude must be in range"})")}) {
        const LiveWeek live = ParseOpenMeteoForecast(text, firstDay, Clock("UTC"));
        EXPECT_EQ(Temps(live.week.days[0]), Temps(empty.days[0])) << text.substr(0, 40);
        EXPECT_EQ(live.week.days[0].sunriseHour, -666);
    }
}

}  // namespace
