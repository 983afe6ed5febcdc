/*
 * Tests the forecast model: unit conversions, the period scheme, moon phase arithmetic, and the
 * loading of one city's week from the forecast file into a LocationRecord. The fixture writes raw
 * file bodies or whole weeks under a temporary application data directory. Its clock is fixed at
 * 05:00, and its date names the element read as day 0. Tests then check per-day and per-period
 * fields, validity flags and PeriodStatus results. Cleared or absent values read as -666.
 */
#include "forecast/forecast_model.h"

#include <gtest/gtest.h>

#include <string>

#include "forecast/forecast_document.h"
#include "forecast/forecast_writer.h"
#include "forecast/moon_phase.h"
#include "forecast/period_scheme.h"
#include "forecast/unit_conversion.h"
#include "platform/core/random.h"
#include "tests/forecast/forecast_test_support.h"
#include "tests/support/temp_env.h"

// The scene's state is opaque to the model; this binary gives it a body of its own.
struct ScenePeriodState {
    int frame = 0;
};

namespace {

using testsupport::writeFile;

TEST(UnitConversion, UsUnits) {
    struct Case {
        int32_t (*convert)(int32_t);
        int32_t in, out;
    };
    // Results are whole numbers, such as 1 °C giving 34 °F, 10 m/s giving 22 mph and 735 mm giving
    // 29 inches of mercury; every converter leaves -666 as it is.
    const Case cases[] = {
        {CelsiusToFahrenheit, 20, 68},     {CelsiusToFahrenheit, -20, -3},
        {CelsiusToFahrenheit, 0, 32},      {CelsiusToFahrenheit, 1, 34},
        {CelsiusToFahrenheit, -666, -666}, {MetresPerSecondToMph, 10, 22},
        {MetresPerSecondToMph, 0, 0},      {MetresPerSecondToMph, -666, -666},
        {MmToInchesOfMercury, 760, 30},    {MmToInchesOfMercury, 735, 29},
        {MmToInchesOfMercury, -666, -666},
    };
    for (const Case& c : cases) EXPECT_EQ(c.convert(c.in), c.out) << c.in;
}

TEST(PeriodScheme, StartPositionTable) {
    struct Case {
        bool rotated;
        int hour;
        bool next;
        int day, period;
    };
    // Without rotation, hours 4, 10, 16 and 22 give periods 0 to 3, and hour 0 gives period 3.
    // With rotation, hours 0, 7, 13 and 19 give them. The hour just before each, with next set,
    // already gives the later period. Hour 23 with next rolls to period 0 of day 1.
    const Case cases[] = {
        {false, 0, false, 0, 3},  {false, 3, true, 0, 0},   {false, 4, false, 0, 0},
        {false, 9, true, 0, 1},   {false, 10, false, 0, 1}, {false, 15, true, 0, 2},
        {false, 16, false, 0, 2}, {false, 21, true, 0, 3},  {false, 22, false, 0, 3},
        {false, 23, true, 1, 0},  {true, 0, false, 0, 0},   {true, 5, false, 0, 0},
        {true, 6, true, 0, 1},    {true, 7, false, 0, 1},   {true, 12, true, 0, 2},
        {true, 13, false, 0, 2},  {true, 18, true, 0, 3},   {true, 19, false, 0, 3},
        {true, 23, true, 1, 0},
    };
    for (const Case& c : cases) {
        const StartPosition pos = FindStartPosition(c.rotated, c.hour, c.next);
        EXPECT_EQ(pos.day, c.day) << c.rotated << " " << c.hour << " " << c.next;
        EXPECT_EQ(pos.period, c.period) << c.rotated << " " << c.hour << " " << c.next;
    }
    // Only these exact provider names turn rotation on; the match is case-sensitive, and the empty
    // name gets the standard scheme.
    EXPECT_TRUE(UsesRotatedPeriods("GisMeteo"));
    EXPECT_TRUE(UsesRotatedPeriods("GisMeteo_WAP"));
    EXPECT_TRUE(UsesRotatedPeriods("MeteoNova"));
    EXPECT_FALSE(UsesRotatedPeriods("gismeteo"));
    EXPECT_FALSE(UsesRotatedPeriods(""));
    // 05:00 for GisMeteo, current period: model period 0, labelled night.
    const StartPosition early = FindStartPosition(true, 5, false);
    EXPECT_EQ(early.period, 0);
    EXPECT_STREQ(PeriodLabelKey(PeriodLabelIndex(true, early.period)), "whenNight");
    EXPECT_STREQ(PeriodLabelText(PeriodLabelIndex(false, 1)), "noon");
}

TEST(MoonPhase, AgeAndPercentage) {
    // RawMoonAge can fall outside 0 to 27, and MoonAge brings it back: 42 becomes 14, and -32
    // becomes 24 after adding 28 twice. MoonPercentage is signed: 7 gives 50, 14 gives 100, and
    // age 26 gives -86.
    EXPECT_EQ(RawMoonAge(2026, 1, 15), 26);
    EXPECT_EQ(MoonAge(2026, 1, 15), 26);
    EXPECT_EQ(MoonPercentage(26), -86);
    EXPECT_EQ(MoonPercentage(14), 100);
    EXPECT_EQ(MoonPercentage(7), 50);
    EXPECT_EQ(MoonPercentage(0), 0);
    // Ages past one cycle come back into 0..27, and every date of a few years stays there.
    EXPECT_EQ(RawMoonAge(2026, 1, 31), 42);
    EXPECT_EQ(MoonAge(2026, 1, 31), 14);
    EXPECT_EQ(RawMoonAge(2030, 1, 1), -32);  // one correction by 28 would leave -4
    EXPECT_EQ(MoonAge(2030, 1, 1), 24);
    // The sweep also passes day numbers some months lack; every result must stay in the cycle and
    // within 100 either way.
    for (int year = 2020; year < 2040; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= 31; ++day) {
                const int age = MoonAge(year, month, day);
                ASSERT_GE(age, 0);
                ASSERT_LE(age, 27);
                ASSERT_LE(std::abs(MoonPercentage(age)), 100);
            }
}

class ForecastModel : public ::testing::Test {
  protected:
    // Turns the placeholder that MakeLocationRecord gives for an empty name into a real city, by
    // clearing noCity and setting the names the loader looks up.
    LocationRecord City(const std::string& provider, const std::string& name = "Oslo") {
        LocationRecord record = MakeLocationRecord("");
        record.noCity = false;
        record.keyName = name;
        record.providerName = provider;
        return record;
    }
    // Replaces the file at ForecastFilePath, which lies in env's application data directory, with
    // body wrapped in a declaration and root.
    void WriteFile(const std::string& body) {
        writeFile(
            ForecastFilePath(),
            "<?xml version=\"1.0\" encoding=\"Windows-1251\"?><forecast>" + body + "</forecast>");
    }
    // Day 0 is the element named for this clock's date.
    const FixedClock clock{Date(2026, 1, 15, 5, 0)};
    testsupport::TempEnv env;
};

TEST_F(ForecastModel, LoadsValuesMoonAndValidity) {
    // Period 0 has precipitation 0 and stays invalid. The other periods show how attribute text is
    // read. A missing tempH reads -666, while a missing stormSnow reads 0. Text without leading
    // digits reads 0. Leading space and trailing junk are skipped, and an overflowing number is
    // clamped to the int maximum.
    WriteFile(
        "<AccuWeather><Oslo><day_15.1.2026 sunriseHour=\"8\" sunriseMinute=\"30\" "
        "sunsetHour=\"16\" sunsetMinute=\"5\" waterTemp=\"20\">"
        "<dot0 tempM=\"5\" clouds=\"2\" precipitation=\"0\"/>"
        "<dot1 tempM=\"20\" tempL=\"-20\" clouds=\"4\" precipitation=\"3\" pressure=\"760\" "
        "windSpeed=\"10\" humidity=\"80\" uv=\"2\" windDir=\"17\" stormRain=\"1\" fog=\"1\"/>"
        "<dot2 tempM=\"x7\" clouds=\"1\" precipitation=\"1\"/>"
        "<dot3 tempM=\" -4abc\" clouds=\"1\" precipitation=\"1\" humidity=\"99999999999\"/>"
        "</day_15.1.2026><day_17.1.2026/></Oslo></AccuWeather>");
    LocationRecord si = City("AccuWeather");
    LoadForecast(si, clock, true);
    const DayRecord& day = si.days[0];
    EXPECT_EQ(day.sunriseHour, 8);
    EXPECT_EQ(day.sunsetMinute, 5);
    EXPECT_EQ(day.waterTemp, 20);
    // The moon fields come from MoonAge and MoonPercentage for day 0's date.
    EXPECT_EQ(day.moonAge, 26);
    EXPECT_EQ(day.moonPercentage, -86);
    EXPECT_EQ(day.periods[0].valid, 0);  // precipitation 0
    EXPECT_EQ(PeriodStatus(si, 0, 0), kPeriodNoForecast);
    EXPECT_TRUE(NoForecast(si, 0, 0));
    const PeriodValues& noon = day.periods[1].values;
    EXPECT_EQ(day.periods[1].valid, 1);
    EXPECT_EQ(PeriodStatus(si, 0, 1), kPeriodForecast);
    EXPECT_EQ(noon.tempL, -20);
    EXPECT_EQ(noon.tempH, -666);
    EXPECT_EQ(noon.windDir, 17);
    EXPECT_EQ(noon.stormRain, 1);
    EXPECT_EQ(noon.stormSnow, 0);
    EXPECT_EQ(noon.fog, 1);
    EXPECT_EQ(day.periods[2].values.tempM, 0);  // atoi: no digits read as 0
    EXPECT_EQ(day.periods[2].valid, 1);
    EXPECT_EQ(day.periods[3].values.tempM, -4);
    EXPECT_EQ(day.periods[3].values.humidity, 2147483647);
    // Day 1 is absent: cleared. Day 2 is present but empty: moon values, no forecast.
    EXPECT_EQ(si.days[1].moonAge, -666);
    EXPECT_EQ(si.days[1].sunriseHour, -666);
    EXPECT_EQ(si.days[2].moonAge, MoonAge(2026, 1, 17));
    EXPECT_EQ(si.days[2].sunriseHour, -666);
    EXPECT_EQ(PeriodStatus(si, 2, 0), kPeriodNoForecast);
    // Day 7, past the week, reports no forecast, as does period -1.
    EXPECT_EQ(PeriodStatus(si, 7, 0), kPeriodNoForecast);
    EXPECT_TRUE(NoForecast(si, 0, -1));

    LocationRecord us = City("AccuWeather");
    // With false the loader converts to US units: temperatures, water temperature included, to
    // Fahrenheit, pressure to inches of mercury and wind to mph; humidity and -666 stay as they
    // are.
    LoadForecast(us, clock, false);
    EXPECT_EQ(us.days[0].waterTemp, 68);
    EXPECT_EQ(us.days[0].periods[1].values.tempM, 68);
    EXPECT_EQ(us.days[0].periods[1].values.tempL, -3);
    EXPECT_EQ(us.days[0].periods[1].values.tempH, -666);
    EXPECT_EQ(us.days[0].periods[1].values.pressure, 30);
    EXPECT_EQ(us.days[0].periods[1].values.windSpeed, 22);
    EXPECT_EQ(us.days[0].periods[1].values.humidity, 80);
}

TEST_F(ForecastModel, RotatedSchemeFillsModelPeriodZeroFromTheNight) {
    ForecastWeek week;
    for (int p = 0; p < 4; ++p) {
        week.days[0].periods[p].tempM = 10 + p;
        week.days[0].periods[p].clouds = week.days[0].periods[p].precipitation = 1;
    }
    // The same week goes under two providers, and only GisMeteo uses the rotated scheme.
    ASSERT_TRUE(WriteForecastWeek("GisMeteo", "Oslo", week, clock));
    ASSERT_TRUE(WriteForecastWeek("AccuWeather", "Oslo", week, clock));
    LocationRecord rotated = City("GisMeteo");
    LoadForecast(rotated, clock, true);
    LocationRecord standard = City("AccuWeather");
    LoadForecast(standard, clock, true);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(standard.days[0].periods[p].values.tempM, 10 + p);
        // Rotated model period p takes written period (p + 3) % 4. So model period 0 shows written
        // period 3 (tempM 13), and period 1 shows written period 0. kind and dayIndex still follow
        // the model's positions.
        EXPECT_EQ(rotated.days[0].periods[p].values.tempM, 10 + (p + 3) % 4);
        EXPECT_EQ(rotated.days[0].periods[p].kind, p);
        EXPECT_EQ(rotated.days[3].periods[p].dayIndex, 3);
    }
    EXPECT_TRUE(rotated.rotatedPeriods);
}

TEST_F(ForecastModel, ReadingThatStopsEarlyKeepsTheDays) {
    LocationRecord record = City("AccuWeather");
    record.days[4].sunriseHour = 6;
    record.days[4].periods[1].valid = 1;
    // Day 4 keeps the values set above unless the loader reaches this city.
    const auto unchanged = [&record] {
        EXPECT_EQ(record.days[4].sunriseHour, 6);
        EXPECT_EQ(record.days[4].periods[1].valid, 1);
    };
    LoadForecast(record, clock, true);  // no file
    unchanged();
    // Each body ends the read before the city is found: empty, a lone byte-order mark, a truncated
    // declaration or element, an empty root, another provider, or another city.
    for (const std::string& bytes :
         {std::string(""), std::string("\xEF\xBB\xBF"), std::string("<?xml version=\"1.0\"?"),
          std::string("<forecast><AccuWeather><Os"), std::string("<forecast/>\xEF"),
          std::string("<forecast><GisMeteo><Oslo/></GisMeteo></forecast>"),
          std::string("<forecast><AccuWeather><Bergen/></AccuWeather></forecast>")}) {
        writeFile(ForecastFilePath(), bytes);
        LoadForecast(record, clock, true);
        unchanged();
    }
    record.providerName.clear();  // a city without ProviderName finds no provider element
    WriteFile("<AccuWeather><Oslo/></AccuWeather>");
    LoadForecast(record, clock, true);
    unchanged();
    record.providerName = "AccuWeather";
    LoadForecast(record, clock, true);  // city present: every day is cleared and reread
    EXPECT_EQ(record.days[4].sunriseHour, -666);
    EXPECT_EQ(record.days[4].periods[1].valid, 0);
}

TEST_F(ForecastModel, PlaceholderGetsARandomWeekAndStatusZero) {
    WriteFile("<AccuWeather><Oslo/></AccuWeather>");
    LocationRecord placeholder = MakeLocationRecord("");
    ASSERT_TRUE(placeholder.noCity);
    // The seed makes the random week reproducible for the comparison below.
    Srand(12345);
    LoadForecast(placeholder, clock, true);
    int overcast = 0;
    // Every period is valid, with clouds 1 to 4 and precipitation 1 to 5. Only overcast periods
    // may have precipitation other than 1, and storm rain appears only with precipitation 2 or 3.
    // Temperatures stay -666 and the status is kPeriodNoCity.
    for (const DayRecord& day : placeholder.days) {
        for (const PeriodRecord& p : day.periods) {
            EXPECT_EQ(p.valid, 1);
            EXPECT_GE(p.values.clouds, 1);
            EXPECT_LE(p.values.clouds, 4);
            if (p.values.clouds != 4) {
                EXPECT_EQ(p.values.precipitation, 1);
            }
            overcast += p.values.clouds == 4;
            EXPECT_GE(p.values.precipitation, 1);
            EXPECT_LE(p.values.precipitation, 5);
            if (p.values.precipitation != 2 && p.values.precipitation != 3) {
                EXPECT_EQ(p.values.stormRain, 0);
            }
            EXPECT_EQ(p.values.tempM, -666);
            EXPECT_EQ(PeriodStatus(placeholder, day.dayIndex, p.kind), kPeriodNoCity);
        }
    }
    // At least one overcast period, so the precipitation rules above are exercised with this seed.
    EXPECT_GT(overcast, 0);
    // The same seed gives the same week.
    LocationRecord again = MakeLocationRecord("");
    Srand(12345);
    LoadForecast(again, clock, true);
    for (int d = 0; d < 7; ++d)
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(again.days[d].periods[p].values.clouds,
                      placeholder.days[d].periods[p].values.clouds);
}

TEST_F(ForecastModel, ClearingKeepsTheScenesState) {
    LocationRecord record = City("AccuWeather");
    record.days[2].periods[3].values.tempM = 7;
    record.days[2].periods[3].valid = 1;
    auto state = std::make_shared<ScenePeriodState>();
    record.days[2].periods[3].scene = state;
    // ClearDays resets values to -666 and valid to 0, but the scene pointer still holds the same
    // object afterwards.
    ClearDays(record.days);
    EXPECT_EQ(record.days[2].periods[3].values.tempM, -666);
    EXPECT_EQ(record.days[2].periods[3].valid, 0);
    EXPECT_EQ(record.days[2].periods[3].scene, state);
}

}  // namespace
