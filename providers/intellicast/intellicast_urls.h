#pragma once
// The service's request addresses. site is "http://" + host, without a trailing "/".
#include <string>
#include <vector>

// The extended forecast page and the hourly pages of today, tomorrow and the day after.
std::vector<std::string> IntellicastForecastUrls(const std::string& site,
                                                 const std::string& locationId);
// The search page; the query is percent-encoded wherever it would break the address.
std::string IntellicastSearchUrl(const std::string& site, const std::string& query);
