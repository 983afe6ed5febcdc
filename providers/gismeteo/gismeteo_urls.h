#pragma once
// The GisMeteo site's request addresses. site is "http://" + host, without a trailing "/".
#include <string>

// The search for a place name.
std::string GisMeteoSearchUrl(const std::string& site, const std::string& query);
// The weekly forecast page of a place; "" when the code is not a plain identifier
// (ASCII letters, digits, "-" and "_").
std::string GisMeteoForecastUrl(const std::string& site, const std::string& code);
