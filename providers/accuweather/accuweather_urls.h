#pragma once
// The service's request addresses. site is "http://" + host, without a trailing "/".
#include <string>
#include <vector>

// "en-us" + the identifier from its first '/' on; a '|' in the identifier stands for '/'.
std::string AccuWeatherLanguageSegment(const std::string& locationId);
// The 7 daily and then the 20 hourly page addresses of a place.
std::vector<std::string> AccuWeatherForecastUrls(const std::string& site,
                                                 const std::string& locationId);
// The search page address; the query is percent-encoded wherever it would break the address.
std::string AccuWeatherSearchUrl(const std::string& site, const std::string& query);
