/*
 * Reads the system clock: LocalNow splits the wall-clock time into local calendar fields with
 * millisecond precision, SystemClock hands out one shared instance for callers without their own
 * Clock, and TickCount reads the monotonic clock.
 */
#include "platform/core/clock.h"

#include <sys/time.h>
#include <ctime>

SystemTime Clock::LocalNow() const {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    const time_t now = tv.tv_sec;
    tm local{};
    localtime_r(&now, &local);
    SystemTime t;
    t.year = static_cast<uint16_t>(local.tm_year + 1900);
    t.month = static_cast<uint16_t>(local.tm_mon + 1);
    t.dayOfWeek = static_cast<uint16_t>(local.tm_wday);
    t.day = static_cast<uint16_t>(local.tm_mday);
    t.hour = static_cast<uint16_t>(local.tm_hour);
    t.minute = static_cast<uint16_t>(local.tm_min);
    // A leap second (tm_sec of 60) is clamped to 59 so the field stays within 0..59.
    t.second = static_cast<uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
    t.milliseconds = static_cast<uint16_t>(tv.tv_usec / 1000);
    return t;
}

const Clock& SystemClock() {
    static const Clock clock;
    return clock;
}

uint32_t TickCount() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // The 64-bit millisecond count is truncated to 32 bits, so the result wraps after about 49.7
    // days.
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                                 static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}
