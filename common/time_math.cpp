/*
 * Shifts and compares local time records by converting them to a count of seconds and back; the
 * milliseconds field is kept as it is.
 */
#include "common/time_math.h"

bool AddSeconds(SystemTime& time, int64_t seconds) {
    if (seconds == 0) return true;
    int64_t base = 0;
    if (!SystemTimeToSeconds(time, &base)) return false;
    // Only whole seconds change; the milliseconds are copied from the old record.
    time = SecondsToSystemTime(base + seconds, time.milliseconds);
    return true;
}

bool AddDays(SystemTime& time, int64_t days) {
    return AddSeconds(time, days * 86400);
}

bool SecondsBetween(const SystemTime& a, const SystemTime& b, int64_t* seconds) {
    int64_t sa = 0, sb = 0;
    if (!SystemTimeToSeconds(a, &sa) || !SystemTimeToSeconds(b, &sb)) return false;
    *seconds = sb - sa;
    return true;
}
