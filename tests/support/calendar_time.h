#pragma once
// A local time record for a date and time of day, the other fields zero.
#include <cstdint>

#include "platform/core/system_time.h"

namespace testsupport {

inline SystemTime CalendarTime(int year, int month, int day, int hour, int minute) {
    SystemTime t;
    t.year = static_cast<uint16_t>(year);
    t.month = static_cast<uint16_t>(month);
    t.day = static_cast<uint16_t>(day);
    t.hour = static_cast<uint16_t>(hour);
    t.minute = static_cast<uint16_t>(minute);
    return t;
}

}  // namespace testsupport
