#pragma once
// The local time of the city: its time zone's offsets over the forecast's span, so that each
// UTC step lands on the city's own clock, daylight-saving changes included.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/time_zone.h"

class ZoneClock {
  public:
    // changes: the offset in effect at the start, then each change (see platform::ZoneOffsets).
    explicit ZoneClock(std::vector<platform::ZoneOffsetChange> changes);
    // The zone's clock from the system's zone database over [fromUtc, toUtc]; nothing for an
    // unknown zone.
    static std::optional<ZoneClock> Load(const std::string& zone, int64_t fromUtc, int64_t toUtc);

    int32_t OffsetAt(int64_t utc) const;
    // Calendar seconds of the local time (as SystemTimeToSeconds counts them).
    int64_t ToLocal(int64_t utc) const { return utc + OffsetAt(utc); }

  private:
    std::vector<platform::ZoneOffsetChange> changes_;
};

// Calendar seconds of "YYYY-MM-DDTHH:MM" (seconds ":SS" and a trailing "Z" allowed) or of a date
// "YYYY-MM-DD" (midnight); nothing for any other text.
std::optional<int64_t> ParseCalendarTime(const std::string& text);
// UTC seconds of a time with its offset: "YYYY-MM-DDTHH:MM[:SS]" followed by "Z" or "+HH:MM" /
// "-HH:MM"; nothing for any other text.
std::optional<int64_t> ParseUtcTime(const std::string& text);
