#pragma once
// Finding places by name with the Open-Meteo geocoding service (GeoNames data), for both live
// services. Display texts are "Name, Admin1, Country"; the identifier is a PlaceId.
#include <string>
#include <string_view>
#include <vector>

// The geocoding service's host; NIMBRELLE_SITE_OPEN_METEO_GEOCODING overrides it.
inline constexpr const char* kGeocodingSite = "https://geocoding-api.open-meteo.com";

struct FoundPlace {
    std::string display;
    std::string id;  // FormatPlaceId
};

// site + "/v1/search?name=<query percent-encoded as UTF-8>&count=10&language=en&format=json"
std::string PlaceSearchUrl(const std::string& site, const std::string& query);
// The places of the answer in its order. No "results" member is no match. A place without
// name, coordinates or a plain zone name is left out. Each display text is unique: equal ones
// are told apart by the second-level region, else by the coordinates.
std::vector<FoundPlace> ParsePlaceSearch(std::string_view answer);
