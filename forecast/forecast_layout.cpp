/*
 * Builds and parses the element names the forecast file uses for dates and periods.
 */
#include "forecast/forecast_layout.h"

#include <cstdio>

std::string DateElementName(const SystemTime& date) {
    char name[40];
    // Day and month are written without leading zeros, and the year with four digits.
    std::snprintf(name, sizeof name, "day_%u.%u.%04u", date.day, date.month, date.year);
    return name;
}

namespace {

// Up to maxDigits decimal digits, at least one, and nothing else.
bool ReadNumber(std::string_view text, size_t maxDigits, uint16_t* value) {
    // With at most four digits the number stays within 9999 and fits uint16_t.
    if (text.empty() || text.size() > maxDigits) return false;
    unsigned number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + static_cast<unsigned>(c - '0');
    }
    *value = static_cast<uint16_t>(number);
    return true;
}

}  // namespace

bool ParseDateElementName(std::string_view name, SystemTime* date) {
    constexpr std::string_view kPrefix = "day_";
    if (name.substr(0, kPrefix.size()) != kPrefix) return false;
    name.remove_prefix(kPrefix.size());
    const size_t dot1 = name.find('.');
    // dot2 is searched only after dot1; a further dot lands in the year part and fails its
    // four-digit check.
    const size_t dot2 = dot1 == std::string_view::npos ? dot1 : name.find('.', dot1 + 1);
    if (dot2 == std::string_view::npos) return false;
    SystemTime parsed;
    // Leading zeros are accepted, so a day written as "05" parses like "5".
    if (!ReadNumber(name.substr(0, dot1), 2, &parsed.day) ||
        !ReadNumber(name.substr(dot1 + 1, dot2 - dot1 - 1), 2, &parsed.month) ||
        name.size() - dot2 - 1 != 4 || !ReadNumber(name.substr(dot2 + 1), 4, &parsed.year))
        return false;
    // A real date (no 31 April, no 29 February 2027); the weekday filled in.
    int64_t seconds = 0;
    if (!SystemTimeToSeconds(parsed, &seconds)) return false;
    *date = SecondsToSystemTime(seconds);
    return true;
}

std::string PeriodElementName(int period) {
    // Period 2 gives "dot2".
    return "dot" + std::to_string(period);
}
