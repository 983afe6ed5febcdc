// Returning the pages start-up touched: the process keeps running on what comes back from the
// files, and nothing written since loading (relocated pointers, changed variables) is lost.
#include "platform/core/memory_release.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A table of pointers the loader relocated into pages that are then made read-only.
const char* const kNames[] = {"clear", "clouds", "rain", "snow", "storm"};
int changedAtRunTime = 1;

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = -1;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> kb;
            break;
        }
        status.ignore(1 << 16, '\n');
    }
    return kb;
}

TEST(MemoryRelease, StartUpPagesGoAndWhatIsInUseComesBack) {
    changedAtRunTime = 42;
    std::vector<std::string> words(kNames, kNames + 5);
    const long before = ResidentKb();
    platform::ReturnStartUpPages();
    const long after = ResidentKb();
    EXPECT_LT(after, before);

    EXPECT_EQ(changedAtRunTime, 42);
    EXPECT_STREQ(kNames[4], "storm");
    std::sort(words.begin(), words.end(), std::greater<>());
    EXPECT_EQ(words.front(), "storm");
    EXPECT_EQ(std::to_string(123456789), "123456789");
    platform::ReturnStartUpPages();  // a second time changes nothing either
    EXPECT_EQ(std::string(kNames[0]) + kNames[1], "clearclouds");
}

}  // namespace
