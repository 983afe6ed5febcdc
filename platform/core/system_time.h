#pragma once
// The 16-byte local time record stored in the settings (UpdateTime) and used by the forecast
// model: eight 16-bit fields in this order.
#include <cstdint>

struct SystemTime {
    uint16_t year = 0;
    uint16_t month = 0;      // 1..12
    uint16_t dayOfWeek = 0;  // 0 = Sunday
    uint16_t day = 0;        // 1..31
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;
};
static_assert(sizeof(SystemTime) == 16);

// Seconds since 1970-01-01 of the record taken as a calendar time (no time zone applied); the
// day of week is ignored. Returns false for an impossible date.
bool SystemTimeToSeconds(const SystemTime& time, int64_t* seconds);
// The calendar record for seconds since 1970-01-01, day of week filled in.
SystemTime SecondsToSystemTime(int64_t seconds, uint16_t milliseconds = 0);
