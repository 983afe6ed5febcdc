#pragma once
// The request addresses of GisMeteo's pages for mobile telephones. site is "http://" + host,
// without a trailing "/".
#include <string>

#include "platform/core/system_time.h"

// The search for a place name.
std::string GisMeteoWapSearchUrl(const std::string& site, const std::string& query);
// The page of a station's week from today (local date) to six days on; "" when the station is
// not a number.
std::string GisMeteoWapForecastUrl(const std::string& site, const std::string& station,
                                   const SystemTime& today);
// A station number: ASCII digits only, not empty.
bool IsStationNumber(const std::string& text);
