/*
 * Writes and reads the live location identifier: coordinates as fixed four-decimal text, the zone
 * checked as a plain name and an optional whole-metre elevation, all joined by commas.
 * ParsePlaceId splits on every comma, so FormatPlaceId's output parses back because a plain zone
 * name holds no comma.
 */
#include "providers/live_weather/place_id.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace {

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        // With no comma left, comma - start wraps around and substr takes the rest, so text
        // without commas gives one part, and an empty text gives one empty part.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

// The whole text as a finite number; std::from_chars ignores the locale.
std::optional<double> Number(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Rejects an empty text, characters after the number and non-finite values; from_chars accepts
    // no leading "+" or blanks.
    if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

std::string FourDecimals(double value) {
    // Rounded half away from zero at the fourth decimal; -0.0000 is written as 0.0000.
    const long long tenThousandths = std::llround(value * 10000.0);
    const unsigned long long magnitude =
        static_cast<unsigned long long>(std::llabs(tenThousandths));
    std::string text = tenThousandths < 0 ? "-" : "";
    text += std::to_string(magnitude / 10000) + ".";
    const std::string fraction = std::to_string(magnitude % 10000);
    // Example: 52.52437 gives 524244 ten-thousandths, "52." and fraction "5244"; 3.0044 gives
    // fraction 44, padded to "0044".
    return text + std::string(4 - fraction.size(), '0') + fraction;
}

bool PlainZoneName(const std::string& zone) {
    if (zone.empty() || zone.size() > 64) return false;
    size_t partStart = 0;
    // Running up to size() closes the last part, so a leading, trailing or doubled "/" shows up as
    // an empty part and fails, as "Europe//Berlin" does.
    for (size_t i = 0; i <= zone.size(); ++i) {
        if (i == zone.size() || zone[i] == '/') {
            const std::string part = zone.substr(partStart, i - partStart);
            if (part.empty() || part == "." || part == "..") return false;
            partStart = i + 1;
            continue;
        }
        const char c = zone[i];
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '+';
        if (!plain) return false;
    }
    return true;
}

std::string FormatPlaceId(const PlaceId& place) {
    std::string id =
        FourDecimals(place.latitude) + "," + FourDecimals(place.longitude) + "," + place.zone;
    // Appended piece by piece: GCC 12 misreads "," + std::to_string(...) as an overlapping copy.
    if (place.elevation) {
        id += ',';
        id += std::to_string(*place.elevation);
    }
    return id;
}

std::optional<PlaceId> ParsePlaceId(const std::string& text) {
    const std::vector<std::string> parts = SplitCommas(text);
    // Three parts without an elevation, four with one; any other count is no identifier.
    if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
    const auto latitude = Number(parts[0]);
    const auto longitude = Number(parts[1]);
    if (!latitude || !longitude || std::fabs(*latitude) > 90 || std::fabs(*longitude) > 180)
        return std::nullopt;
    if (!PlainZoneName(parts[2])) return std::nullopt;
    PlaceId place{*latitude, *longitude, parts[2], std::nullopt};
    if (parts.size() == 4) {
        const auto elevation = Number(parts[3]);
        // From the Dead Sea shore to the highest summit, with room to spare.
        if (!elevation || *elevation < -1000 || *elevation > 9000) return std::nullopt;
        place.elevation = static_cast<int>(std::lround(*elevation));
    }
    return place;
}
