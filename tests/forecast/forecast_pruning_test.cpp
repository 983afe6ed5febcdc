// Removing a city's past days from the shared forecast file (the report's "REMOVE OBSOLETE"):
// only that city's dates before today go, everything else keeps its bytes, a broken file is left
// alone, and a plug-in merging another city in another process meanwhile loses nothing.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "forecast/city_element_name.h"
#include "forecast/forecast_document.h"
#include "forecast/forecast_outline.h"
#include "forecast/forecast_writer.h"
#include "tests/forecast/forecast_test_support.h"
#include "tests/support/temp_env.h"

extern char** environ;

namespace {

// The text of a city's element in the file, as it stands.
std::string CityText(const std::string& path, const std::string& provider,
                     const std::string& city) {
    const std::string text = testsupport::readFile(path);
    const auto spans = ScanForecastOutline(text);
    if (!spans) return "<not the writers' form>";
    const int p = FindChildSpan(*spans, 0, provider);
    const int c = p < 0 ? -1 : FindChildSpan(*spans, p, EncodeCityElementName(city));
    if (c < 0) return "<missing>";
    return text.substr((*spans)[c].start, (*spans)[c].end - (*spans)[c].start);
}

std::vector<std::string> DateNames(const std::string& path, const std::string& provider,
                                   const std::string& city) {
    std::vector<std::string> names;
    const TiXmlElement* e = FindInFile(path, provider, EncodeCityElementName(city));
    for (e = e ? e->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
        names.push_back(e->ValueStr());
    return names;
}

class ForecastPruning : public ::testing::Test {
  protected:
    void SetUp() override {
        path = ForecastFilePath();
        // Paris refreshed on 6 and on 9 March: 6.3 .. 15.3; Berlin and another provider's Paris
        // only on 6 March.
        ASSERT_TRUE(
            MergeForecastWeek(path, "AccuWeather", "Paris", TaggedWeek(1), Date(2026, 3, 6)));
        ASSERT_TRUE(
            MergeForecastWeek(path, "AccuWeather", "Berlin", TaggedWeek(2), Date(2026, 3, 6)));
        ASSERT_TRUE(MergeForecastWeek(path, "GisMeteo", "Paris", TaggedWeek(3), Date(2026, 3, 6)));
        ASSERT_TRUE(
            MergeForecastWeek(path, "AccuWeather", "Paris", TaggedWeek(4), Date(2026, 3, 9)));
    }
    testsupport::TempEnv env;
    std::string path;
};

TEST_F(ForecastPruning, OnlyThisCitysPastDatesGoAndTheRestKeepsItsBytes) {
    const std::string berlin = CityText(path, "AccuWeather", "Berlin");
    const std::string otherParis = CityText(path, "GisMeteo", "Paris");
    EXPECT_EQ(RemovePastDates(path, "AccuWeather", "Paris", Date(2026, 3, 9)), 3);
    const std::vector<std::string> expected = {"day_9.3.2026",  "day_10.3.2026", "day_11.3.2026",
                                               "day_12.3.2026", "day_13.3.2026", "day_14.3.2026",
                                               "day_15.3.2026"};
    EXPECT_EQ(DateNames(path, "AccuWeather", "Paris"), expected);
    EXPECT_EQ(WeekTagInFile(path, "AccuWeather", "Paris", Date(2026, 3, 9)), 4);
    EXPECT_EQ(CityText(path, "AccuWeather", "Berlin"), berlin);
    EXPECT_EQ(CityText(path, "GisMeteo", "Paris"), otherParis);
    // Nothing more to remove: the file is not written again.
    const std::string before = testsupport::readFile(path);
    EXPECT_EQ(RemovePastDates(path, "AccuWeather", "Paris", Date(2026, 3, 9)), 0);
    EXPECT_EQ(RemovePastDates(path, "AccuWeather", "Rome", Date(2026, 3, 9)), 0);
    EXPECT_EQ(testsupport::readFile(path), before);
}

TEST_F(ForecastPruning, ABrokenOrMissingFileIsLeftUntouched) {
    const std::string broken = "<?xml version=\"1.0\"?><forecast><AccuWeather><Paris>";
    testsupport::writeFile(path, broken);
    EXPECT_EQ(RemovePastDates(path, "AccuWeather", "Paris", Date(2026, 3, 9)), -1);
    EXPECT_EQ(testsupport::readFile(path), broken);
    std::filesystem::remove(path);
    EXPECT_EQ(RemovePastDates(path, "AccuWeather", "Paris", Date(2026, 3, 9)), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ForecastPruning, AnotherProcessMergingAnotherCityMeanwhileLosesNothing) {
    ASSERT_EQ(RemovePastDates(path, "AccuWeather", "Paris", Date(2026, 3, 9)), 3);
    std::vector<std::string> args = {
        FORECAST_MERGE_HELPER, path, "AccuWeather", "Oslo", "1", "60", "2026", "3", "9"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t helper = -1;
    ASSERT_EQ(posix_spawn(&helper, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    // Paris gains a past day with every round and loses it again.
    int removed = 0;
    for (int round = 0; round < 40; ++round) {
        EXPECT_TRUE(
            MergeForecastWeek(path, "AccuWeather", "Paris", TaggedWeek(5), Date(2026, 3, 8)));
        removed += RemovePastDates(path, "AccuWeather", "Paris", Date(2026, 3, 9));
    }
    EXPECT_EQ(removed, 40);
    int status = 0;
    ASSERT_EQ(waitpid(helper, &status, 0), helper);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(WeekTagInFile(path, "AccuWeather", "Oslo", Date(2026, 3, 9)), 60);
    EXPECT_EQ(DateNames(path, "AccuWeather", "Paris").front(), "day_9.3.2026");
}

}  // namespace
