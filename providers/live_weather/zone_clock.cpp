/*
 * Keeps a zone's UTC offsets over a span and turns UTC seconds into the city's calendar seconds,
 * and parses the date and time texts the services send. Load fills the offset list from
 * platform::ZoneOffsets, and OffsetAt walks that list to find the offset in effect at a moment.
 * ParseCalendarTime reads the fixed "YYYY-MM-DD[THH:MM[:SS]][Z]" layout and converts it with
 * SystemTimeToSeconds. ParseUtcTime strips a trailing "Z" or "±HH:MM" offset and reuses
 * ParseCalendarTime for the rest.
 */
#include "providers/live_weather/zone_clock.h"

#include "platform/core/system_time.h"

ZoneClock::ZoneClock(std::vector<platform::ZoneOffsetChange> changes)
    : changes_(std::move(changes)) {}

std::optional<ZoneClock> ZoneClock::Load(const std::string& zone, int64_t fromUtc, int64_t toUtc) {
    std::vector<platform::ZoneOffsetChange> changes;
    // A failed zone lookup gives nullopt, so callers never hold a clock with a partial list.
    if (!platform::ZoneOffsets(zone, fromUtc, toUtc, &changes)) return std::nullopt;
    return ZoneClock(std::move(changes));
}

int32_t ZoneClock::OffsetAt(int64_t utc) const {
    // Before the first entry, and for any moment when the list has one entry, the first offset
    // applies; an empty list means offset 0.
    int32_t offset = changes_.empty() ? 0 : changes_.front().offsetSeconds;
    // The list must be in ascending fromUtc order: the walk keeps the last change at or before utc
    // and stops at the first later one.
    for (const platform::ZoneOffsetChange& change : changes_) {
        if (change.fromUtc > utc) break;
        offset = change.offsetSeconds;
    }
    return offset;
}

namespace {

// Reads exactly count decimal digits from at, with no sign allowed; on a short text or a non-digit
// it fails and leaves *value untouched.
bool Digits(const std::string& text, size_t at, size_t count, int* value) {
    if (at + count > text.size()) return false;
    int v = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    *value = v;
    return true;
}

}  // namespace

std::optional<int64_t> ParseCalendarTime(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The 10-character size check comes before text[4] is read, and Digits checks its own bounds,
    // so no index goes past the end.
    if (!Digits(text, 0, 4, &year) || text.size() < 10 || text[4] != '-' ||
        !Digits(text, 5, 2, &month) || text[7] != '-' || !Digits(text, 8, 2, &day))
        return std::nullopt;
    size_t end = 10;
    if (text.size() > 10) {
        // Here size is at least 13 after Digits, and the check for 16 comes before text[13] is
        // read.
        if (text[10] != 'T' || !Digits(text, 11, 2, &hour) || text.size() < 16 || text[13] != ':' ||
            !Digits(text, 14, 2, &minute))
            return std::nullopt;
        end = 16;
        // Seconds are optional: a ':' at 16 with fewer than 19 characters is left as trailing text
        // and then rejected at the end check.
        if (text.size() >= 19 && text[16] == ':') {
            if (!Digits(text, 17, 2, &second)) return std::nullopt;
            end = 19;
        }
        if (end < text.size() && text[end] == 'Z') ++end;
    }
    // Any leftover character rejects the text. Month and day are not range-checked here; a failure
    // in SystemTimeToSeconds gives nullopt.
    if (end != text.size() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    SystemTime time;
    time.year = static_cast<uint16_t>(year);
    time.month = static_cast<uint16_t>(month);
    time.day = static_cast<uint16_t>(day);
    time.hour = static_cast<uint16_t>(hour);
    time.minute = static_cast<uint16_t>(minute);
    time.second = static_cast<uint16_t>(second);
    int64_t seconds = 0;
    if (!SystemTimeToSeconds(time, &seconds)) return std::nullopt;
    return seconds;
}

std::optional<int64_t> ParseUtcTime(const std::string& text) {
    if (!text.empty() && text.back() == 'Z') {
        // "YYYY-MM-DDTHH:MMZ" is 17 characters, so a date alone with "Z" is refused.
        if (text.size() < 17) return std::nullopt;
        return ParseCalendarTime(text);
    }
    // "YYYY-MM-DDTHH:MM+HH:MM" is 22 characters, the shortest form with an offset; the offset is
    // always the last six characters.
    if (text.size() < 22) return std::nullopt;
    const size_t sign = text.size() - 6;
    int hours = 0, minutes = 0;
    if ((text[sign] != '+' && text[sign] != '-') || !Digits(text, sign + 1, 2, &hours) ||
        text[sign + 3] != ':' || !Digits(text, sign + 4, 2, &minutes) || hours > 18 || minutes > 59)
        return std::nullopt;
    const auto local = ParseCalendarTime(text.substr(0, sign));
    // The size test refuses a bare date followed by an offset, because ParseCalendarTime alone
    // would accept it.
    if (!local || text.substr(0, sign).size() < 16) return std::nullopt;
    const int64_t offset = (hours * 3600 + minutes * 60) * (text[sign] == '-' ? -1 : 1);
    // Local minus offset gives UTC: "…T12:00+02:00" reads 12:00 and subtracts 7200, giving 10:00
    // UTC.
    return *local - offset;
}
