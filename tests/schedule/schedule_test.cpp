/*
 * Tests the auto-update schedule against registry values written inside a TempEnv. AutoUpdating
 * picks an interval, and UpdateTime holds the last update as raw SystemTime bytes, which
 * IsAutoUpdateDue compares with a fixed clock. ScheduleTick gets a recording starter, so the tests
 * see which program would be launched, and with which arguments, without running one.
 */
#include <gtest/gtest.h>

#include "app/schedule.h"
#include "common/registry.h"
#include "common/time_math.h"
#include "tests/support/temp_env.h"

namespace {

// Fixed clock shared by every test, so elapsed times are measured from one known instant.
const SystemTime kNow{2026, 12, 6, 12, 14, 0, 0, 0};

// A negative argument gives a time after kNow, used below for an UpdateTime in the future.
SystemTime Ago(int seconds) {
    SystemTime t = kNow;
    AddSeconds(t, -seconds);
    return t;
}

// Records each launch request instead of starting a process and always reports success; the lambda
// captures this, so the Started object must outlive every starter it hands out.
struct Started {
    std::vector<std::pair<std::string, std::vector<std::string>>> calls;
    ProgramStarter starter() {
        return {[this](const std::string& p, const std::vector<std::string>& a) {
            calls.push_back({p, a});
            return true;
        }};
    }
};

// Writes the raw bytes of t; the broken case below stores out-of-range fields the same way.
void StoreUpdateTime(const SystemTime& t) {
    RegWriteBinary(HKEY_CURRENT_USER, kProductKey, "UpdateTime", &t, sizeof t);
}

TEST(Schedule, DueAfterTheRoundedInterval) {
    testsupport::TempEnv env;
    const struct {
        uint32_t code;
        int secondsAgo;
        bool due;
    } cases[] = {{1, 29 * 60 + 29, false}, {1, 29 * 60 + 30, true}, {2, 59 * 60, false},
                 {2, 3600, true},          {6, 1439 * 60, false},   {6, 1440 * 60, true},
                 {0, 100000, false},       {9, 100000, false},      {1, -3600, false}};
    // Code 1 is due at 29 min 30 s but not one second earlier, which fits elapsed time rounded to
    // whole minutes against 30 min. Codes 2 and 6 flip at 60 and 1440 min, codes 0 and 9 never
    // become due, and a future UpdateTime is not due.
    for (const auto& c : cases) {
        RegWriteDword(HKEY_CURRENT_USER, kProductKey, "AutoUpdating", c.code);
        StoreUpdateTime(Ago(c.secondsAgo));
        EXPECT_EQ(IsAutoUpdateDue(kNow), c.due) << c.code << " " << c.secondsAgo;
    }
}

TEST(Schedule, MissingOrBrokenUpdateTimeIsDue) {
    testsupport::TempEnv env;
    EXPECT_FALSE(IsAutoUpdateDue(kNow));  // no AutoUpdating value at all
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, "AutoUpdating", 2);
    EXPECT_TRUE(IsAutoUpdateDue(kNow));
    const SystemTime broken{2026, 13, 0, 40, 0, 0, 0, 0};
    StoreUpdateTime(broken);
    EXPECT_TRUE(IsAutoUpdateDue(kNow));
}

TEST(Schedule, TickStartsTheUpdaterAndRestartsAfterMidnight) {
    testsupport::TempEnv env;
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, "AutoUpdating", 2);
    Started started;
    SystemTime last = kNow;
    ScheduleTick(kNow, last, false, "/opt/nimbrelle/lib/Peltaro", "/opt/nimbrelle/bin/nimbrelle",
                 started.starter());
    ASSERT_EQ(started.calls.size(), 1u);  // no UpdateTime: the first tick starts the updater
    EXPECT_EQ(started.calls[0].first, "/opt/nimbrelle/lib/Peltaro");
    EXPECT_TRUE(started.calls[0].second.empty());

    // UpdateTime is set five minutes before this next-day time, so the updater is not due and the
    // launch comes from the day change; last then moves to the new day.
    const SystemTime afterMidnight{2026, 12, 0, 13, 0, 10, 0, 0};
    SystemTime recent = afterMidnight;
    AddSeconds(recent, -300);
    StoreUpdateTime(recent);
    started.calls.clear();
    ScheduleTick(afterMidnight, last, true, "/opt/nimbrelle/lib/Peltaro",
                 "/opt/nimbrelle/bin/nimbrelle", started.starter());
    ASSERT_EQ(started.calls.size(), 1u);
    EXPECT_EQ(started.calls[0].first, "/opt/nimbrelle/bin/nimbrelle");
    EXPECT_EQ(started.calls[0].second, (std::vector<std::string>{"-killprev", "-minimized"}));
    EXPECT_EQ(last.day, 13);

    started.calls.clear();
    ScheduleTick(afterMidnight, last, false, "/opt/nimbrelle/lib/Peltaro",
                 "/opt/nimbrelle/bin/nimbrelle", started.starter());
    EXPECT_TRUE(started.calls.empty());  // same day, not due
}

}  // namespace
