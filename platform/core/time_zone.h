#pragma once
// The offsets from UTC of a named time zone (IANA, "Europe/Berlin") over a span of time, from
// the system's zone database.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ZoneOffsetChange {
    int64_t fromUtc = 0;        // seconds since 1970 (UTC) from which the offset holds
    int32_t offsetSeconds = 0;  // local time = UTC + offset
};

// The offset in effect at fromUtc, followed by each change up to toUtc. False (out untouched)
// for a zone the database does not know.
bool ZoneOffsets(const std::string& zone, int64_t fromUtc, int64_t toUtc,
                 std::vector<ZoneOffsetChange>* out);

}  // namespace platform
