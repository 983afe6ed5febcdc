#pragma once
// The service's request addresses. site is "http://" + host, without a trailing "/".
#include <string>
#include <vector>

// The seven day pages of a city, today's first.
std::vector<std::string> WetterComForecastUrls(const std::string& site,
                                               const std::string& cityCode);
// The search page; the query is percent-encoded wherever it would break the address.
std::string WetterComSearchUrl(const std::string& site, const std::string& query);
