/*
 * Tests WriteForecastWeek under a fixed clock. They cover the raw text of the attributes and their
 * defaults, the tree of seven dates with four periods each, the year rollover, and repeated writes
 * on one day. They also cover per-provider and per-city subtrees with escaped element names, the
 * refusal of invalid names, and failure in a read-only folder. The fixture gives each test its own
 * TempEnv and a helper that lists child element names.
 */
#include "forecast/forecast_writer.h"

#include <gtest/gtest.h>
#include <tinyxml.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/registry.h"
#include "forecast/forecast_document.h"
#include "forecast/forecast_model.h"
#include "forecast/location_record.h"
#include "tests/forecast/forecast_test_support.h"
#include "tests/support/temp_env.h"

namespace {

using testsupport::readFile;

class ForecastWriter : public ::testing::Test {
  protected:
    // A null parent gives an empty list, so a missing element fails the comparison instead of
    // crashing.
    std::vector<std::string> ChildNames(const TiXmlElement* parent) {
        std::vector<std::string> names;
        for (const TiXmlElement* e = parent ? parent->FirstChildElement() : nullptr; e;
             e = e->NextSiblingElement())
            names.push_back(e->Value());
        return names;
    }
    std::string Path() const { return ForecastFilePath(); }

    testsupport::TempEnv env;
};

TEST_F(ForecastWriter, WritesTheTreeWithEveryAttributeInOrder) {
    ForecastWeek week;
    week.days[0].sunriseHour = 7;
    week.days[0].periods[2].tempM = -3;
    week.days[0].periods[2].windDir = 17;
    ASSERT_TRUE(WriteForecastWeek("GisMeteo", "Saint Petersburg (Russia)", week,
                                  FixedClock(Date(2026, 3, 6, 14, 0))));
    const std::string text = readFile(Path());
    EXPECT_NE(text.find("encoding=\"Windows-1251\""), std::string::npos);
    // Unset values appear as -666, and attributes keep the fixed order shown.
    EXPECT_NE(text.find("<day_6.3.2026 sunriseHour=\"7\" sunriseMinute=\"-666\" sunsetHour=\"-666\""
                        " sunsetMinute=\"-666\" waterTemp=\"-666\">"),
              std::string::npos);
    // Period index 2 becomes dot2. Unset clouds, precipitation, storm and fog values are written
    // as 0, and the attribute order differs from the order of the struct's fields.
    EXPECT_NE(text.find("<dot2 tempM=\"-3\" tempL=\"-666\" tempH=\"-666\" clouds=\"0\" "
                        "precipitation=\"0\" pressure=\"-666\" uv=\"-666\" humidity=\"-666\" "
                        "windSpeed=\"-666\" windDir=\"17\" stormRain=\"0\" stormSnow=\"0\" "
                        "fog=\"0\" />"),
              std::string::npos);
    // Spaces become "_", and the parentheses become "0" and "9" in the element name.
    const TiXmlElement* city = FindInFile(Path(), "GisMeteo", "Saint_Petersburg_0Russia9");
    ASSERT_NE(city, nullptr);
    // Seven dates in ascending order from today, with no leading zeros in day or month.
    EXPECT_EQ(ChildNames(city), (std::vector<std::string>{
                                    "day_6.3.2026", "day_7.3.2026", "day_8.3.2026", "day_9.3.2026",
                                    "day_10.3.2026", "day_11.3.2026", "day_12.3.2026"}));
    EXPECT_EQ(ChildNames(city->FirstChildElement()),
              (std::vector<std::string>{"dot0", "dot1", "dot2", "dot3"}));
}

TEST_F(ForecastWriter, YearEndAndNextDayRefresh) {
    // A week starting on 31 December runs into the next year.
    ASSERT_TRUE(WriteForecastWeek("AccuWeather", "Rio de Janeiro (RJ), Brazil", TaggedWeek(1),
                                  FixedClock(Date(2026, 12, 31))));
    // The comma also maps to "1" here.
    const std::string city = "Rio_de_Janeiro_0RJ91_Brazil";
    const std::vector<std::string> yearEnd = {"day_31.12.2026", "day_1.1.2027", "day_2.1.2027",
                                              "day_3.1.2027",   "day_4.1.2027", "day_5.1.2027",
                                              "day_6.1.2027"};
    EXPECT_EQ(ChildNames(FindInFile(Path(), "AccuWeather", city)), yearEnd);

    ASSERT_TRUE(WriteForecastWeek("AccuWeather", "Rio de Janeiro (RJ), Brazil", TaggedWeek(2),
                                  FixedClock(Date(2027, 1, 1))));
    // The next day's write appends the new last day and keeps 31 December.
    std::vector<std::string> next = yearEnd;
    next.push_back("day_7.1.2027");
    EXPECT_EQ(ChildNames(FindInFile(Path(), "AccuWeather", city)), next);
    EXPECT_EQ(WeekTagInFile(Path(), "AccuWeather", city, Date(2027, 1, 1)), 2);
    // Yesterday's element stays with the old values.
    const TiXmlElement* old = FindInFile(Path(), "AccuWeather", city, "day_31.12.2026", "dot3");
    ASSERT_NE(old, nullptr);
    EXPECT_STREQ(old->Attribute("tempM"), "1");
}

// Writing equal data on the same day leaves the file byte-identical.
TEST_F(ForecastWriter, SameDayTwiceOverwritesWithoutDuplicates) {
    const FixedClock clock(Date(2026, 3, 6));
    ASSERT_TRUE(WriteForecastWeek("MeteoNova", "Oslo", TaggedWeek(3), clock));
    const std::string once = readFile(Path());
    ASSERT_TRUE(WriteForecastWeek("MeteoNova", "Oslo", TaggedWeek(3), clock));
    EXPECT_EQ(readFile(Path()), once);
    // Different values overwrite in place, so the city still has seven dates and the provider one
    // city.
    ASSERT_TRUE(WriteForecastWeek("MeteoNova", "Oslo", TaggedWeek(9), clock));
    EXPECT_EQ(ChildNames(FindInFile(Path(), "MeteoNova", "Oslo")).size(), 7u);
    EXPECT_EQ(ChildNames(FindInFile(Path(), "MeteoNova")).size(), 1u);
    EXPECT_EQ(WeekTagInFile(Path(), "MeteoNova", "Oslo", Date(2026, 3, 6)), 9);
}

TEST_F(ForecastWriter, ProvidersAndCitiesKeepSeparateSubtrees) {
    const FixedClock clock(Date(2026, 3, 6));
    ASSERT_TRUE(WriteForecastWeek("GisMeteo", "Oslo", TaggedWeek(1), clock));
    ASSERT_TRUE(WriteForecastWeek("AccuWeather", "Oslo", TaggedWeek(2), clock));
    // Non-ASCII bytes and the slash are written as escape sequences inside the element name.
    ASSERT_TRUE(WriteForecastWeek("GisMeteo", "Z\xC3\xBCrich", TaggedWeek(3), clock));
    ASSERT_TRUE(WriteForecastWeek("GisMeteo", "Frankfurt/Main", TaggedWeek(4), clock));
    // The plain ASCII name stays distinct from the escaped one, and cities appear in the order
    // they were first written.
    ASSERT_TRUE(WriteForecastWeek("GisMeteo", "Zurich", TaggedWeek(5), clock));
    EXPECT_EQ(ChildNames(FindInFile(Path(), "GisMeteo")),
              (std::vector<std::string>{"Oslo", "Z_x00FC_rich", "Frankfurt_x002F_Main", "Zurich"}));
    const SystemTime today = Date(2026, 3, 6);
    EXPECT_EQ(WeekTagInFile(Path(), "GisMeteo", "Oslo", today), 1);
    EXPECT_EQ(WeekTagInFile(Path(), "AccuWeather", "Oslo", today), 2);
    EXPECT_EQ(WeekTagInFile(Path(), "GisMeteo", "Z_x00FC_rich", today), 3);
    EXPECT_EQ(WeekTagInFile(Path(), "GisMeteo", "Frankfurt_x002F_Main", today), 4);
    EXPECT_EQ(WeekTagInFile(Path(), "GisMeteo", "Zurich", today), 5);

    // And they read back into the model under their own key names.
    for (const auto& [name, tag] :
         std::vector<std::pair<std::string, int>>{{"Z\xC3\xBCrich", 3}, {"Frankfurt/Main", 4}}) {
        // A location key naming the provider lets the model find the escaped subtree from the
        // unescaped key name; days[6] is the last day of the week.
        RegWriteString(HKEY_CURRENT_USER, kLocationsKey + name, "ProviderName", "GisMeteo");
        LocationRecord record = MakeLocationRecord(name);
        LoadForecast(record, FixedClock(Date(2026, 3, 6, 9)), true);
        EXPECT_EQ(record.days[6].waterTemp, tag) << name;
        EXPECT_EQ(record.days[6].periods[0].values.humidity, tag) << name;
    }
}

// City names with spaces are escaped, but a provider name with a space or angle brackets is
// refused, and no file is created.
TEST_F(ForecastWriter, RefusesNamesThatCannotBeElements) {
    const FixedClock clock(Date(2026, 3, 6));
    EXPECT_FALSE(WriteForecastWeek("", "Oslo", ForecastWeek{}, clock));
    EXPECT_FALSE(WriteForecastWeek("GisMeteo", "", ForecastWeek{}, clock));
    EXPECT_FALSE(WriteForecastWeek("Gis Meteo", "Oslo", ForecastWeek{}, clock));
    EXPECT_FALSE(WriteForecastWeek("<evil>", "Oslo", ForecastWeek{}, clock));
    EXPECT_FALSE(std::filesystem::exists(Path()));
}

TEST_F(ForecastWriter, UnwritableFolderLeavesTheOldFile) {
    const FixedClock clock(Date(2026, 3, 6));
    ASSERT_TRUE(WriteForecastWeek("GisMeteo", "Oslo", TaggedWeek(1), clock));
    // The permission check has no effect when running as root.
    if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    const auto folder = env.appData();
    // Without write permission on the folder, no file can be created in it.
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(WriteForecastWeek("GisMeteo", "Oslo", TaggedWeek(2), clock));
    // Permissions are restored before the file is read back.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    // The failed write leaves the previous week intact.
    EXPECT_EQ(WeekTagInFile(Path(), "GisMeteo", "Oslo", Date(2026, 3, 6)), 1);
}

}  // namespace
