#pragma once
// The location identifier of the live services: "lat,lon,zone[,elevation]", latitude and
// longitude with exactly four decimals, the zone an IANA name ("Europe/Berlin"), the elevation
// in whole metres. Written and read the same way whatever the locale.
#include <optional>
#include <string>

struct PlaceId {
    double latitude = 0;
    double longitude = 0;
    std::string zone;
    std::optional<int> elevation;  // metres above sea level
};

std::string FormatPlaceId(const PlaceId& place);
// Nothing for a text that is no identifier: a coordinate out of range, a zone that is not a
// plain IANA name, a part that is no number.
std::optional<PlaceId> ParsePlaceId(const std::string& text);
// A plain IANA zone name: letters, digits, "_", "-" and "+" in parts joined by single "/", no
// part "." or "..", at most 64 characters.
bool PlainZoneName(const std::string& zone);
// A coordinate with exactly four decimals, never in the locale's form ("52.5244").
std::string FourDecimals(double value);
