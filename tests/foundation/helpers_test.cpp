/*
 * Table-driven checks of small shared helpers. They cover byte-size formatting, dotted version
 * comparison, cutting a URL down to its file name, calendar arithmetic across a year end, grouping
 * processor names, the machine id, creating data folders, and the pseudo-random sequence.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/folders.h"
#include "common/system_description.h"
#include "common/text_format.h"
#include "common/time_math.h"
#include "platform/core/random.h"
#include "tests/support/temp_env.h"

namespace {

TEST(Helpers, FormatByteSize) {
    const struct {
        uint32_t bytes;
        const char* expected;
    } cases[] = {
        {1536, "1.50 KB"},       {1024, "1 KB"},    {1000, "1000 B"},     {1049, "1.02 KB"},
        {1048575, "1023.99 KB"}, {1048576, "1 MB"}, {1101005, "1.05 MB"}, {0, "0 B"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatByteSize(c.bytes, " B", " KB", " MB"), c.expected) << c.bytes;
    // Null suffixes leave just the number.
    EXPECT_EQ(FormatByteSize(2048, nullptr, nullptr, nullptr), "2");
}

TEST(Helpers, IsNewerVersion) {
    const struct {
        const char* a;
        const char* b;
        bool newer;
    } cases[] = {{"1.0.2.0", "1.0.1.199", true},    {"1.0.1.199", "1.0.1.199", false},
                 {"1.0.1.199", "1.0.2.0", false},   {"2", "1.9.9.9", true},
                 {"1.0.1.200b", "1.0.1.199", true}, {"", "1.0", false},
                 {"1.0.0.0.9", "1.0.0.0", false},   {"x.1", "0.0", true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsNewerVersion(c.a, c.b), c.newer) << c.a << " vs " << c.b;
}

TEST(Helpers, FileNameFromUrl) {
    // Only the text after the last slash is kept, but "/root" and a string with no slash stay
    // unchanged.
    std::string a = "http://host/panoramas/Lake.jpg", b = "/root", c = "plain";
    FileNameFromUrl(a);
    FileNameFromUrl(b);
    FileNameFromUrl(c);
    EXPECT_EQ(a, "Lake.jpg");
    EXPECT_EQ(b, "/root");
    EXPECT_EQ(c, "plain");
}

TEST(Helpers, AddSecondsAndDaysAcrossYearEnd) {
    // The fields run year, month, dayOfWeek, day and then the time; 23:59:30 plus 45 seconds rolls
    // over to 00:00:15 on 1 January.
    SystemTime t{2026, 12, 4, 31, 23, 59, 30, 250};
    ASSERT_TRUE(AddSeconds(t, 45));
    EXPECT_EQ(t.year, 2027);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.dayOfWeek, 5);  // 1 January 2027 is a Friday
    EXPECT_EQ(t.second, 15);
    EXPECT_EQ(t.milliseconds, 250);
    // 2026 has 365 days, so going back 366 days from 1 January 2027 lands on 31 December 2025.
    ASSERT_TRUE(AddDays(t, -366));
    EXPECT_EQ(t.year, 2025);
    EXPECT_EQ(t.month, 12);
    EXPECT_EQ(t.day, 31);
    // 30 February is invalid, so adding a second fails, while adding zero seconds does not.
    SystemTime bad{2026, 2, 0, 30, 0, 0, 0, 0};
    EXPECT_TRUE(AddSeconds(bad, 0));  // zero is a no-op that succeeds
    EXPECT_FALSE(AddSeconds(bad, 1));
}

TEST(Helpers, ProcessorGroupsAndMachineId) {
    // Names are counted in the order first seen, each group written as "Nx name; ".
    EXPECT_EQ(GroupProcessorNames({"P", "P", "P", "P"}), "4x P; ");
    EXPECT_EQ(GroupProcessorNames({"A", "B", "A"}), "2x A; 1x B; ");
    EXPECT_EQ(GroupProcessorNames({}), "");
    const std::string id = ComputerId();
    EXPECT_EQ(id, ComputerId());  // stable
    if (std::filesystem::exists("/etc/machine-id")) {
        EXPECT_EQ(id.size(), 32u);
        // The id has 32 characters and never appears inside the machine-id file's content.
        EXPECT_EQ(testsupport::readFile("/etc/machine-id").find(id),
                  std::string::npos);  // never raw
    }
}

TEST(Helpers, AppDataFolderCreatesEachPart) {
    testsupport::TempEnv env;
    // Each missing folder level is created, and the result ends with a slash.
    EXPECT_EQ(AppDataFolder("Quorvane", ""), env.dataHome().string() + "/Quorvane/");
    EXPECT_TRUE(std::filesystem::is_directory(env.dataHome() / "Quorvane"));
    EXPECT_FALSE(std::filesystem::exists(env.appData()));
    EXPECT_EQ(ProgramDataFolder(), env.appData().string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(env.appData()));
}

// Reseeding with 1 restarts the same sequence from 41.
TEST(Helpers, RandMatchesTheRuntimeSequence) {
    Srand(1);
    EXPECT_EQ(Rand(), 41);
    EXPECT_EQ(Rand(), 18467);
    EXPECT_EQ(Rand(), 6334);
    Srand(1);
    EXPECT_EQ(Rand(), 41);
}

}  // namespace
