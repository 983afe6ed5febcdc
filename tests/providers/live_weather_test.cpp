// The pieces both live-service plug-ins share: identifiers, the place search, the value classes,
// the period windows and the sun times.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "providers/live_weather/period_windows.h"
#include "providers/live_weather/place_id.h"
#include "providers/live_weather/place_search.h"
#include "providers/live_weather/sun_times.h"
#include "providers/live_weather/weather_classes.h"
#include "providers/live_weather/zone_clock.h"

namespace {

TEST(PlaceId, WrittenWithFourDecimalsAndReadBackWhateverTheLocale) {
    // A locale with a decimal comma must change nothing.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Keeps the current locale's name so it can be restored, falling back to "C" when setlocale
    // gives null.
    const std::string saved = previous ? previous : "C";
    // The German locale uses a decimal comma, yet the identifiers must still use a dot. If that
    // locale is not installed, setlocale fails and the checks run under the previous locale.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // Coordinates are rounded to four decimals. The elevation, when present, is added as a fourth
    // field.
    EXPECT_EQ(FormatPlaceId({52.52437, 13.41053, "Europe/Berlin", 74}),
              "52.5244,13.4105,Europe/Berlin,74");
    EXPECT_EQ(FormatPlaceId({-33.86785, 151.20732, "Australia/Sydney", std::nullopt}),
              "-33.8679,151.2073,Australia/Sydney");
    // −0.00001 rounds to zero and is written without a minus sign.
    EXPECT_EQ(FormatPlaceId({-0.00001, 0, "UTC", std::nullopt}), "0.0000,0.0000,UTC");
    const auto place = ParsePlaceId("40.7143,-74.0060,America/New_York,10");
    // Restores the locale before the ASSERT below, so a failing check cannot leave the locale
    // changed.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_TRUE(place);
    EXPECT_DOUBLE_EQ(place->latitude, 40.7143);
    EXPECT_DOUBLE_EQ(place->longitude, -74.006);
    EXPECT_EQ(place->zone, "America/New_York");
    EXPECT_EQ(place->elevation, 10);
    // Latitude −90 and longitude 180 are accepted, as is a negative elevation with a fraction.
    EXPECT_TRUE(ParsePlaceId("-90,180,Etc/GMT+12"));
    EXPECT_TRUE(ParsePlaceId("64.1355,-21.8954,Atlantic/Reykjavik,-2.6"));
}

// Refused: too few fields, coordinates out of range, zones with "..", a leading or doubled slash,
// a space or query characters, decimal commas, nan and inf, an elevation that is not a number or
// is too large, hex numbers, and an identifier shaped like a path.
TEST(PlaceId, BadIdentifiersAreRefused) {
    for (const char* bad :
         {"", "52.5,13.4", "91.0000,13.4000,Europe/Berlin", "52.5,180.0001,Europe/Berlin",
          "52.5,13.4,../../etc/passwd", "52.5,13.4,/Europe/Berlin", "52.5,13.4,Europe//Berlin",
          "52.5,13.4,Europe/Ber lin", "52.5,13.4,Europe/Berlin&x=1", "52,5,13,4,Europe/Berlin",
          "nan,13.4,Europe/Berlin", "52.5,inf,Europe/Berlin", "52.5,13.4,Europe/Berlin,high",
          "52.5,13.4,Europe/Berlin,99999", "0x10,13.4,UTC", "en/fr/paris/623"})
        EXPECT_FALSE(ParsePlaceId(bad)) << bad;
}

TEST(PlaceSearch, AddressAndDisplayTexts) {
    // The query is percent-encoded; the result count, language and format are fixed in the
    // address.
    EXPECT_EQ(PlaceSearchUrl("http://h", "Zürich West"),
              "http://h/v1/search?name=Z%c3%bcrich%20West&count=10&language=en&format=json");

    // The answer mixes usable places with a duplicate, a place with no zone, one with a bad zone,
    // one off the map, one with no name, and an entry that is not an object.
    const std::string answer = R"({"results":[
      {"name":"Zürich","latitude":47.36667,"longitude":8.55,"elevation":429.0,
       "timezone":"Europe/Zurich","admin1":"Zurich","country":"Switzerland"},
      {"name":"Singapore","latitude":1.28967,"longitude":103.85007,"timezone":"Asia/Singapore",
       "country":"Singapore"},
      {"name":"Bad\\Name\u0001","latitude":1,"longitude":2,"timezone":"UTC","admin1":"",
       "country":"Nowhere"},
      {"name":"Paris","latitude":33.66094,"longitude":-95.55551,"timezone":"America/Chicago",
       "admin1":"Texas","admin2":"Lamar","country":"United States"},
      {"name":"Paris","latitude":31.1,"longitude":-96.1,"timezone":"America/Chicago",
       "admin1":"Texas","admin2":"Other","country":"United States"},
      {"name":"Twin","latitude":10.123456,"longitude":20,"timezone":"UTC","country":"X"},
      {"name":"Twin","latitude":11,"longitude":20,"timezone":"UTC","country":"X"},
      {"name":"Twin","latitude":11,"longitude":20,"timezone":"UTC","country":"X"},
      {"name":"No zone","latitude":1,"longitude":2,"country":"X"},
      {"name":"Bad zone","latitude":1,"longitude":2,"timezone":"../x","country":"X"},
      {"name":"Off the map","latitude":95,"longitude":2,"timezone":"UTC","country":"X"},
      {"latitude":1,"longitude":2,"timezone":"UTC"},
      "not a place"
    ],"generationtime_ms":0.5})";
    const std::vector<FoundPlace> found = ParsePlaceSearch(answer);
    std::vector<std::string> displays, ids;
    for (const FoundPlace& f : found) displays.push_back(f.display), ids.push_back(f.id);
    // Admin1 is added when it is not empty, and admin2 follows in parentheses. Control characters
    // and backslashes are dropped from names. The two Twin places are told apart by their
    // coordinates, and the third, the same as the second, is dropped. Entries with no zone, a bad
    // zone, a latitude off the map or no name are left out.
    EXPECT_EQ(displays,
              (std::vector<std::string>{
                  "Zürich, Zurich, Switzerland", "Singapore", "BadName, Nowhere",
                  "Paris, Texas, United States (Lamar)", "Paris, Texas, United States (Other)",
                  "Twin, X (10.1235, 20.0000)", "Twin, X (11.0000, 20.0000)"}));
    // Identifiers use four decimals and the elevation as a whole number. Singapore has no
    // elevation, so its identifier has only three fields.
    EXPECT_EQ(ids[0], "47.3667,8.5500,Europe/Zurich,429");
    EXPECT_EQ(ids[1], "1.2897,103.8501,Asia/Singapore");

    // No "results" is no match; neither is an answer that is no JSON.
    EXPECT_TRUE(ParsePlaceSearch(R"({"generationtime_ms":0.3})").empty());
    EXPECT_TRUE(ParsePlaceSearch("<html>502 Bad Gateway</html>").empty());
    // A "results" that is an object, not an array, also gives no places.
    EXPECT_TRUE(ParsePlaceSearch(R"({"results":{"name":"x"}})").empty());
}

TEST(WeatherClasses, CodeTableAndStrength) {
    // WMO weather codes grouped by the class expected. Clear to overcast and fog give 1. Drizzle
    // and light rain give 2. Heavier rain, showers and thunderstorms give 3. Light snow gives 4
    // and heavy snow gives 5. Codes outside the table give 0.
    const std::vector<std::pair<std::vector<int>, int>> table = {
        {{0, 1, 2, 3, 45, 48}, 1},
        {{51, 53, 55, 56, 57, 61, 66, 80}, 2},
        {{63, 65, 67, 81, 82, 95, 96, 99}, 3},
        {{71, 77, 85}, 4},
        {{73, 75, 86}, 5},
        {{4, 50, 70, 100, -1}, 0},
    };
    for (const auto& [codes, expected] : table)
        for (int code : codes) EXPECT_EQ(WmoPrecipitation(code), expected) << code;
    // Light rain < light snow < rain < snow.
    EXPECT_LT(PrecipitationStrength(2), PrecipitationStrength(4));
    EXPECT_LT(PrecipitationStrength(4), PrecipitationStrength(3));
    EXPECT_LT(PrecipitationStrength(3), PrecipitationStrength(5));
    // No precipitation has strength 0, below every other class.
    EXPECT_EQ(PrecipitationStrength(0), 0);
}

TEST(WeatherClasses, CloudsWindPressureAndRounding) {
    // Cover below 20 gives 1, 20 up to 50 gives 2, 50 up to 80 gives 3, and 80 or more gives 4.
    for (const auto& [cover, code] : std::vector<std::pair<double, int>>{
             {0, 1}, {19.9, 1}, {20, 2}, {49.9, 2}, {50, 3}, {79.9, 3}, {80, 4}, {100, 4}})
        EXPECT_EQ(CloudClass(cover), code) << cover;
    // Missing cover gives 0.
    EXPECT_EQ(CloudClass(kNoValue), 0);

    // Each case is direction in degrees, speed, expected code. The compass is cut into 22.5°
    // sectors with edges 11.25° either side of each point, so 348.75 to 11.25 gives 2, and −22.5
    // counts as 337.5. A speed below 0.5 gives 1 whatever the direction. A missing direction gives
    // 0 unless the air is that calm. A missing speed still gives the direction's code.
    const std::vector<std::tuple<double, double, int>> wind = {
        {0, 3, 2},          {11.24, 3, 2},     {11.25, 3, 12}, {33.75, 3, 3},   {45, 3, 3},
        {67.5, 3, 13},      {90, 3, 4},        {112.5, 3, 17}, {135, 3, 5},     {157.5, 3, 15},
        {180, 3, 6},        {202.5, 3, 16},    {225, 3, 7},    {247.5, 3, 14},  {270, 3, 8},
        {292.5, 3, 10},     {315, 3, 9},       {337.5, 3, 11}, {348.74, 3, 11}, {348.75, 3, 2},
        {360, 3, 2},        {-22.5, 3, 11},    {200, 0.49, 1}, {200, 0.5, 16},  {kNoValue, 3, 0},
        {kNoValue, 0.2, 1}, {90, kNoValue, 4},
    };
    for (const auto& [degrees, speed, code] : wind)
        EXPECT_EQ(WindDirectionCode(degrees, speed), code) << degrees << " at " << speed;

    // hPa is converted to mmHg, so 1013.25 gives 760. A missing value gives −666.
    EXPECT_EQ(PressureMmHg(1013.25), 760);
    EXPECT_EQ(PressureMmHg(kNoValue), -666);
    // Halves round away from zero. Values too large for an int, and NaN, give −666.
    EXPECT_EQ(RoundedValue(2.5), 3);
    EXPECT_EQ(RoundedValue(-2.5), -3);
    EXPECT_EQ(RoundedValue(-2.4), -2);
    EXPECT_EQ(RoundedValue(1e300), -666);
    EXPECT_EQ(RoundedValue(std::nan("")), -666);
}

TEST(PeriodWindows, WindowsInstantsAndWhatEachValueTakes) {
    const int64_t firstDay = *ParseCalendarTime("2026-12-14");
    std::vector<WeatherSample> steps;
    // Eight days of hourly steps from local midnight of firstDay. Each step's temperature is its
    // hour number.
    for (int h = 0; h < 8 * 24; ++h) {
        WeatherSample s;
        s.localTime = firstDay + h * 3600;
        s.temperature = h;  // the step's own hour number shows which step a value came from
        s.humidity = 50;
        s.cloudCover = 10;
        s.pressure = 1000;
        s.windSpeed = 4;
        s.windDirection = 90;
        // UV is 6 only at noon, which tells which period holds 12:00.
        s.uv = h % 24 == 12 ? 6 : 1;
        s.precipitation = 1;
        steps.push_back(s);
    }
    steps[10].precipitation = 2;  // day 0 noon: light rain and light snow → light snow
    steps[11].precipitation = 4;
    steps[12].storm = true;
    steps[26].fog = true;          // 02:00 of day 1 belongs to day 0's night
    steps[7].pressure = kNoValue;  // no pressure at the morning instant: unknown, not 08:00's
    ForecastWeek week;
    // Exact rule: a period's instant value comes only from a step at exactly that instant.
    FillPeriods(steps, firstDay, InstantRule::Exact, &week);

    const ForecastPeriod* p = week.days[0].periods.data();
    // The windows run 04–09, 10–15, 16–21, and 22 to 03 of the next day. tempM is the step at 07,
    // 13, 19 and 01; tempL and tempH are the window's lowest and highest.
    EXPECT_EQ((std::vector<int>{p[0].tempM, p[0].tempL, p[0].tempH}), (std::vector<int>{7, 4, 9}));
    EXPECT_EQ((std::vector<int>{p[1].tempM, p[1].tempL, p[1].tempH}),
              (std::vector<int>{13, 10, 15}));
    EXPECT_EQ((std::vector<int>{p[2].tempM, p[2].tempL, p[2].tempH}),
              (std::vector<int>{19, 16, 21}));
    EXPECT_EQ((std::vector<int>{p[3].tempM, p[3].tempL, p[3].tempH}),
              (std::vector<int>{25, 22, 27}));
    // The 07:00 step has no pressure, so the morning stays −666 instead of taking a neighbour's.
    // 1000 hPa gives 750 mmHg.
    EXPECT_EQ(p[0].pressure, -666);
    EXPECT_EQ(p[1].pressure, 750);
    // Light rain and light snow in one window give 4, the one that ranks higher in
    // PrecipitationStrength.
    EXPECT_EQ(p[1].precipitation, 4);
    EXPECT_EQ(p[1].clouds, 3);  // 10 % cover, but it snows
    EXPECT_EQ(p[1].stormRain, 1);
    EXPECT_EQ(p[1].uv, 6);
    EXPECT_EQ(p[0].clouds, 1);
    // Fog at 02:00 of day 1 lands in day 0's night window, and the noon storm only in period 1.
    EXPECT_EQ((std::vector<int>{p[3].fog, p[2].fog, p[3].stormRain}), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ((std::vector<int>{p[0].humidity, p[0].windSpeed, p[0].windDir}),
              (std::vector<int>{50, 4, 4}));
    // Day 6's night instant is 01:00 of the following day, step 6 × 24 + 25.
    EXPECT_EQ(week.days[6].periods[3].tempM, 6 * 24 + 25);

    // A series with a gap at an instant: exact instants stay unknown, the nearest step fills
    // in for a series that thins out.
    std::vector<WeatherSample> sparse = {steps[6], steps[12], steps[18], steps[24]};
    // The sparse series has steps only at 06, 12, 18 and 24, the next midnight.
    ForecastWeek exact, nearest;
    FillPeriods(sparse, firstDay, InstantRule::Exact, &exact);
    FillPeriods(sparse, firstDay, InstantRule::Nearest, &nearest);
    // There is no step at 07:00, so the exact rule leaves tempM unknown. The window still holds
    // step 6, which becomes its low.
    EXPECT_EQ(exact.days[0].periods[0].tempM, -666);
    EXPECT_EQ(exact.days[0].periods[0].tempL, 6);
    // The nearest rule takes step 6 for 07:00, step 12 for 13:00 and step 24 for 01:00.
    EXPECT_EQ(nearest.days[0].periods[0].tempM, 6);
    EXPECT_EQ(nearest.days[0].periods[1].tempM, 12);
    EXPECT_EQ(nearest.days[0].periods[3].tempM, 24);
    // Day 1's morning window, 04–09, holds no step, so even the nearest rule leaves it unknown.
    EXPECT_EQ(nearest.days[1].periods[0].tempM, -666);  // nothing in that window
}

TEST(SunTimes, OrdinaryAndPolarDays) {
    const int64_t day = *ParseCalendarTime("2026-12-14");
    struct Case {
        std::optional<int64_t> rise, set;
        bool polar;
    };
    // Only the first case, rising and setting within the day, is ordinary. Counted as polar: no
    // times, a rise at midnight with a set at the next midnight, equal times, a rise the day
    // before, and no set.
    const std::vector<Case> cases = {
        {day + 8 * 3600 + 12 * 60, day + 16 * 3600 + 5 * 60, false},
        {std::nullopt, std::nullopt, true},  // polar night
        {day, day + 86400, true},            // polar day: sets at the next midnight
        {day + 3600, day + 3600, true},      // rises and sets at once
        {day - 600, day + 16 * 3600, true},  // the day before
        {day + 8 * 3600, std::nullopt, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        ForecastDay d;
        // SetSunTimes returns true for a polar day. Then all four sun fields must be −666.
        EXPECT_EQ(SetSunTimes(cases[i].rise, cases[i].set, day, &d), cases[i].polar) << i;
        if (!cases[i].polar) {
            EXPECT_EQ(
                (std::vector<int>{d.sunriseHour, d.sunriseMinute, d.sunsetHour, d.sunsetMinute}),
                (std::vector<int>{8, 12, 16, 5}));
        } else {
            EXPECT_EQ(
                (std::vector<int>{d.sunriseHour, d.sunriseMinute, d.sunsetHour, d.sunsetMinute}),
                (std::vector<int>{-666, -666, -666, -666}))
                << i;
        }
    }
}

TEST(ZoneClock, CalendarAndOffsetTimes) {
    // A calendar time is read as seconds since 1970 with no zone, so 01:01 on the second day is
    // 86400 + 3660. Seconds and a trailing Z are accepted.
    EXPECT_EQ(ParseCalendarTime("1970-01-02T01:01"), 90060);
    EXPECT_EQ(ParseCalendarTime("1970-01-02"), 86400);
    EXPECT_EQ(ParseCalendarTime("1970-01-02T01:01:01Z"), 90061);
    // ParseUtcTime subtracts the offset: 01:01+01:00 is 00:01 UTC, 86460. 01:01−02:30 is 03:31
    // UTC, 99060.
    EXPECT_EQ(ParseUtcTime("1970-01-02T01:01+01:00"), 86460);
    EXPECT_EQ(ParseUtcTime("1970-01-02T01:01:00-02:30"), 99060);
    // Refused: an invalid date, hour 24, a space instead of T, a short offset, a letter in the
    // year, a one-digit minute.
    for (const char* bad : {"", "2026-02-30", "2026-12-14T24:00", "2026-12-14 08:00",
                            "2026-12-14T08:00+1", "x026-12-14", "2026-12-14T08:0"})
        EXPECT_FALSE(ParseCalendarTime(bad)) << bad;

    // Loads Berlin's rules for a span that includes the switch from summer to winter time, which
    // happens at 01:00 UTC on the 25th.
    const auto berlin = ZoneClock::Load("Europe/Berlin", *ParseCalendarTime("2026-10-20"),
                                        *ParseCalendarTime("2026-10-30"));
    ASSERT_TRUE(berlin);
    EXPECT_EQ(berlin->OffsetAt(*ParseCalendarTime("2026-10-25T00:59")), 7200);
    EXPECT_EQ(berlin->OffsetAt(*ParseCalendarTime("2026-10-25T01:00")), 3600);
    // A zone that is not known fails to load.
    EXPECT_FALSE(ZoneClock::Load("Mars/Olympus_Mons", 0, 86400));
}

}  // namespace
