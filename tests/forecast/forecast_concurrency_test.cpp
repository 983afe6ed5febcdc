// Several processes merge into one forecast file: the program, its plug-ins and the updater.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <tinyxml.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "forecast/city_element_name.h"
#include "forecast/forecast_document.h"
#include "forecast/forecast_writer.h"
#include "tests/forecast/forecast_test_support.h"
#include "tests/support/temp_env.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

pid_t StartHelper(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string helper = FORECAST_MERGE_HELPER;
    argv.push_back(helper.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, helper.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

int WaitExit(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool Exited(pid_t pid, int* code) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid) return false;
    *code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

TEST(ForecastConcurrency, TwoProcessesMergingDifferentCitiesLoseNothing) {
    testsupport::TempEnv env;
    const std::string path = ForecastFilePath();
    ASSERT_TRUE(MergeForecastWeek(path, "GisMeteo", "Bergen", TaggedWeek(1), Date(2026, 3, 6)));

    const pid_t a = StartHelper({path, "GisMeteo", "Oslo (NO)", "1", "50"});
    const pid_t b = StartHelper({path, "GisMeteo", "Z\xC3\xBCrich", "1", "50"});
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    // Meanwhile a reader (the program) must always find a complete file.
    int codeA = -1, codeB = -1;
    bool doneA = false, doneB = false;
    int reads = 0;
    while (!(doneA && doneB)) {
        TiXmlDocument doc;
        ASSERT_EQ(LoadForecastDocument(path, &doc), ForecastLoad::Loaded) << "read " << reads;
        ++reads;
        doneA = doneA || Exited(a, &codeA);
        doneB = doneB || Exited(b, &codeB);
    }
    EXPECT_EQ(codeA, 0);
    EXPECT_EQ(codeB, 0);
    const SystemTime today = Date(2026, 3, 6);
    EXPECT_EQ(WeekTagInFile(path, "GisMeteo", "Oslo_0NO9", today), 50);
    EXPECT_EQ(WeekTagInFile(path, "GisMeteo", EncodeCityElementName("Z\xC3\xBCrich"), today), 50);
    EXPECT_EQ(WeekTagInFile(path, "GisMeteo", "Bergen", today), 1);
    for (const auto& entry : fs::directory_iterator(env.appData()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("forecast.xml.broken"));
}

TEST(ForecastConcurrency, KilledWriterLeavesTheOldOrTheNewWeek) {
    testsupport::TempEnv env;
    const std::string path = ForecastFilePath();
    const SystemTime today = Date(2026, 3, 6);
    // Enough other cities that a save takes a while and a kill often lands inside one.
    for (int c = 0; c < 20; ++c)
        ASSERT_TRUE(MergeForecastWeek(path, "AccuWeather", "City " + std::to_string(c),
                                      TaggedWeek(7), today));
    ASSERT_TRUE(MergeForecastWeek(path, "AccuWeather", "Oslo", TaggedWeek(1), today));
    const std::string oslo = "Oslo";

    // One writer left to finish shows how long starting and merging takes here (sanitizers and a
    // busy machine slow it a lot), so that the kills below spread over a whole merge.
    const auto started = std::chrono::steady_clock::now();
    const pid_t calibration = StartHelper({path, "AccuWeather", oslo, "2", "1"});
    ASSERT_GT(calibration, 0);
    ASSERT_EQ(WaitExit(calibration), 0);
    const auto mergeMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now() - started)
                                 .count();
    const int spread = static_cast<int>(std::max<int64_t>(mergeMicros * 3, 1000));

    std::mt19937 random(20260306);
    int last = 2;
    for (int round = 0; round < 40; ++round) {
        const pid_t pid = StartHelper({path, "AccuWeather", oslo, std::to_string(last + 1), "0"});
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, spread)(random)));
        kill(pid, SIGKILL);
        const int code = WaitExit(pid);
        ASSERT_EQ(code, 128 + SIGKILL) << "the helper failed by itself in round " << round;

        TiXmlDocument doc;
        ASSERT_EQ(LoadForecastDocument(path, &doc), ForecastLoad::Loaded) << "round " << round;
        const int tag = WeekTagInFile(path, "AccuWeather", oslo, today);
        ASSERT_GE(tag, last) << "round " << round;  // a complete week, never an older one
        last = tag;
        ASSERT_EQ(WeekTagInFile(path, "AccuWeather", EncodeCityElementName("City 19"), today), 7);
    }
    EXPECT_GT(last, 2);  // some writers finished merges before they were killed
    // The next writer clears the temporary files that killed writers left.
    ASSERT_TRUE(MergeForecastWeek(path, "AccuWeather", oslo, TaggedWeek(last + 1), today));
    for (const auto& entry : fs::directory_iterator(env.appData())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "forecast.xml" || name == "forecast.xml.lock") << name;
    }
}

}  // namespace
