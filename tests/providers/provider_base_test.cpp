/*
 * These tests cover the shared provider helpers. TextBetween, MoveTo and MovePast scan a page
 * while moving a shared position, and once that position is npos every later scan finds nothing.
 * LeadingInteger, WindDirectionCode, ParseClockTime and IsServiceIdentifier turn short texts into
 * numbers or a yes/no answer. ConsistencyErrors checks a ForecastWeek against a per-provider rule
 * table and returns a chain of "->ERROR_CFS_..." tokens, or an empty string when every checked
 * value is in range.
 */
#include <gtest/gtest.h>

#include "providers/clock_time.h"
#include "providers/consistency_check.h"
#include "providers/service_identifier.h"
#include "providers/text_between.h"
#include "providers/wind_direction.h"

namespace {

// The search restarts one character after each hit, so overlapping hits count: "aa" occurs twice
// in "aaa".
int Count(const std::string& text, const std::string& token) {
    int n = 0;
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + 1)) ++n;
    return n;
}

TEST(TextBetween, FindsAMarkerAtTheVeryStart) {
    const std::string page = "<!DOCTYPE html><b>x</b>";
    size_t position = 0;
    EXPECT_EQ(TextBetween(page, "<!DOCTYPE", ">", position), " html");
    // " html" fills indices 9 to 13, so 14 is where ">" sits: the position stops at the end
    // marker.
    EXPECT_EQ(position, 14u);
}

TEST(TextBetween, PositionRulesOnFailure) {
    const std::string text = "a[one]b[two";
    size_t position = 0;
    EXPECT_EQ(TextBetween(text, "[", "]", position), "one");
    EXPECT_EQ(position, 5u);
    // End marker missing: empty, position just after the start marker.
    EXPECT_EQ(TextBetween(text, "[", "]", position), "");
    EXPECT_EQ(position, 8u);
    // Start marker missing: empty, position unchanged.
    EXPECT_EQ(TextBetween(text, "{", "}", position), "");
    EXPECT_EQ(position, 8u);
    // Once a moving search failed, nothing is found any more.
    MoveTo(text, "zzz", position);
    EXPECT_EQ(position, std::string::npos);
    EXPECT_EQ(TextBetween(text, "a", "b", position), "");
    MovePast(text, "a", position);
    EXPECT_EQ(position, std::string::npos);
}

TEST(LeadingInteger, BehavesLikeAtoi) {
    // Values beyond int32 saturate at its limits. A leading blank or "+" is accepted. Text that
    // does not start with a number gives 0.
    const std::pair<const char*, int> cases[] = {{"77°F", 77},
                                                 {"-4", -4},
                                                 {" 12 km/h", 12},
                                                 {"+3", 3},
                                                 {"", 0},
                                                 {"C", 0},
                                                 {"99999999999999", 2147483647},
                                                 {"-99999999999999", -2147483647 - 1}};
    for (const auto& [text, value] : cases) EXPECT_EQ(LeadingInteger(text), value) << text;
}

TEST(WindDirection, CompassTable) {
    // Matching is exact and case-sensitive. Empty text and "CAL" give 1, while "n", "CALM" and "N
    // " give 0.
    const std::pair<const char*, int> cases[] = {
        {"", 1},     {"CAL", 1},  {"N", 2},    {"NE", 3},   {"E", 4},    {"SE", 5},   {"S", 6},
        {"SW", 7},   {"W", 8},    {"NW", 9},   {"WNW", 10}, {"NNW", 11}, {"NNE", 12}, {"ENE", 13},
        {"WSW", 14}, {"SSE", 15}, {"SSW", 16}, {"ESE", 17}, {"n", 0},    {"CALM", 0}, {"N ", 0}};
    for (const auto& [text, code] : cases) EXPECT_EQ(WindDirectionCode(text), code) << text;
}

// Every field is set inside the ranges of all the tables used below, so each case reports only the
// field it changes.
ForecastWeek GoodWeek() {
    ForecastWeek week;
    for (ForecastDay& day : week.days) {
        day.sunriseHour = 6;
        day.sunriseMinute = 30;
        day.sunsetHour = 19;
        day.sunsetMinute = 0;
        for (ForecastPeriod& p : day.periods) {
            p.tempM = 10;
            p.humidity = 50;
            p.uv = 3;
            p.pressure = 750;
            p.windSpeed = 4;
            p.windDir = 2;
            p.clouds = 1;
            p.precipitation = 1;
        }
    }
    return week;
}

TEST(ClockTime, TwelveHourTexts) {
    struct Case {
        const char* text;
        bool parsed;
        int hour;
        int minute;
    };
    // "12:30 AM" maps to hour 0 and "12:15 PM" to 12. "1:5P" parses as 1:05 without adding 12. A
    // failed parse leaves both outputs at -1.
    const Case cases[] = {{"12:15 PM", true, 12, 15},  {"7:05 PM", true, 19, 5},
                          {"6:42 AM", true, 6, 42},    {"12:30 AM", true, 0, 30},
                          {"10:05 PM", true, 22, 5},   {"", false, -1, -1},
                          {" 6:42 AM", false, -1, -1}, {"10:05:00 PM", false, -1, -1},
                          {"7:5", false, -1, -1},      {"1:5P", true, 1, 5}};
    for (const Case& c : cases) {
        int32_t hour = -1, minute = -1;
        EXPECT_EQ(ParseClockTime(c.text, hour, minute), c.parsed) << c.text;
        EXPECT_EQ(hour, c.hour) << c.text;
        EXPECT_EQ(minute, c.minute) << c.text;
    }
}

TEST(ServiceIdentifier, OnlyLettersDigitsDashAndUnderscore) {
    for (const char* id : {"USMA0046", "DE0001020", "a-b_C9"})
        EXPECT_TRUE(IsServiceIdentifier(id)) << id;
    // Empty text and any byte outside letters, digits, "-" and "_" are rejected, including the
    // UTF-8 bytes of "ü".
    for (const char* id : {"", "a b", "a/b", "a&b", "a%20", "a?b", "a\"", "ü", "a;b"})
        EXPECT_FALSE(IsServiceIdentifier(id)) << id;
}

TEST(ConsistencyCheck, AllUnknownWeekReportsEveryPeriod) {
    // A default ForecastWeek holds only unknown values. Under kAccuWeatherRules it gives TEMP in 4
    // periods of 7 days (28), one sun-times check per day (7), and humidity for days 0 to 4 only
    // (20).
    const ForecastWeek unknown;
    const std::string errors = ConsistencyErrors(unknown, kAccuWeatherRules);
    EXPECT_EQ(Count(errors, "->ERROR_CFS_TEMP"), 4 * 7);
    EXPECT_EQ(Count(errors, "->ERROR_CFS_SUNRISESET"), 7);
    EXPECT_EQ(Count(errors, "->ERROR_CFS_HUMIDITY"), 4 * 5);  // days 0 to 4 only
    EXPECT_EQ(Count(errors, "->ERROR_CFS_PRESSURE"), 0);      // not an AccuWeather test
    // Tokens of one period come in table order.
    EXPECT_EQ(errors.rfind("->ERROR_CFS_SUNRISESET->ERROR_CFS_TEMP->ERROR_CFS_HUMIDITY->"
                           "ERROR_CFS_UV->ERROR_CFS_WINDSPEED->ERROR_CFS_WINDDIR->"
                           "ERROR_CFS_CLOUDS->ERROR_CFS_PRECIPITATION->ERROR_CFS_TEMP",
                           0),
              0u);

    // This table checks temperature on six days and sun times once. kWetterComRules checks sun
    // times not at all.
    EXPECT_EQ(Count(ConsistencyErrors(unknown, kMeteoNovaRules), "->ERROR_CFS_TEMP"), 4 * 6);
    EXPECT_EQ(Count(ConsistencyErrors(unknown, kMeteoNovaRules), "->ERROR_CFS_SUNRISESET"), 1);
    EXPECT_EQ(Count(ConsistencyErrors(unknown, kWetterComRules), "->ERROR_CFS_SUNRISESET"), 0);
}

TEST(ConsistencyCheck, RangesAreInclusive) {
    EXPECT_EQ(ConsistencyErrors(GoodWeek(), kAccuWeatherRules), "");
    struct Case {
        void (*change)(ForecastWeek&);
        const ConsistencyRules* rules;
        const char* expected;
    };
    // Bounds are inclusive: tempM 60 passes and 61 fails. A uv of 11 fails under one table and
    // passes under another. Humidity 9 on day 5 is outside the checked days. A sunset equal to the
    // 6:30 sunrise is flagged.
    const Case cases[] = {
        {[](ForecastWeek& w) { w.days[2].periods[1].tempM = 60; }, &kAccuWeatherRules, ""},
        {[](ForecastWeek& w) { w.days[2].periods[1].tempM = 61; }, &kAccuWeatherRules,
         "->ERROR_CFS_TEMP"},
        {[](ForecastWeek& w) { w.days[0].periods[0].uv = 11; }, &kAccuWeatherRules,
         "->ERROR_CFS_UV"},
        {[](ForecastWeek& w) { w.days[0].periods[0].uv = 11; }, &kIntellicastRules, ""},
        {[](ForecastWeek& w) { w.days[0].periods[0].humidity = 9; }, &kAccuWeatherRules,
         "->ERROR_CFS_HUMIDITY"},
        {[](ForecastWeek& w) { w.days[5].periods[0].humidity = 9; }, &kAccuWeatherRules, ""},
        {[](ForecastWeek& w) { w.days[0].periods[0].humidity = 5; }, &kGisMeteoRules, ""},
        {[](ForecastWeek& w) { w.days[0].periods[0].pressure = 801; }, &kGisMeteoRules,
         "->ERROR_CFS_PRESSURE"},
        {[](ForecastWeek& w) { w.days[0].periods[3].windSpeed = 51; }, &kWetterComRules,
         "->ERROR_CFS_WINDSPEED"},
        {[](ForecastWeek& w) { w.days[6].sunsetHour = 6, w.days[6].sunsetMinute = 30; },
         &kAccuWeatherRules, "->ERROR_CFS_SUNRISESET"},
        {[](ForecastWeek& w) { w.days[6].sunriseMinute = 60; }, &kGisMeteoRules, ""},
        {[](ForecastWeek& w) { w.days[0].periods[0].windDir = 0; }, &kGisMeteoWapRules,
         "->ERROR_CFS_WINDDIR"},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh week, so the changes never add up.
        ForecastWeek week = GoodWeek();
        c.change(week);
        EXPECT_EQ(ConsistencyErrors(week, *c.rules), c.expected);
    }
}

}  // namespace
