#pragma once
// The request addresses of the MeteoNova site and of the place-names service. site and names
// are "http://" + host, without a trailing "/".
#include <string>

// The names-service search for a place name.
std::string MeteoNovaSearchUrl(const std::string& names, const std::string& query);
// The forecast page of a place, or "" when the identifier is not "fi=<number>&la=<number>"
// (numbers of digits, signs and points only): anything else would fetch another place's
// forecast, or break the address.
std::string MeteoNovaForecastUrl(const std::string& site, const std::string& locationId);
// Whether a text may stand as a coordinate in the identifier.
bool IsCoordinateText(const std::string& text);
