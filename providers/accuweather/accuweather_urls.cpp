/*
 * Builds the service's request addresses from a site and either a place identifier or a search
 * query, passing each variable part through GuardUrlListSplit before it joins the address.
 */
#include "providers/accuweather/accuweather_urls.h"

#include "providers/query_text.h"

namespace {

constexpr int kHours[] = {5, 11, 17, 23};

}  // namespace

std::string AccuWeatherLanguageSegment(const std::string& locationId) {
    std::string id = locationId;
    for (char& c : id)
        if (c == '|') c = '/';
    const size_t slash = id.find('/');
    // Each '|' has already become '/': "a|b/c" gives "en-us/b/c", and an identifier with no '/'
    // gives just "en-us".
    return "en-us" + (slash == std::string::npos ? std::string() : id.substr(slash));
}

std::vector<std::string> AccuWeatherForecastUrls(const std::string& site,
                                                 const std::string& locationId) {
    const std::string base =
        site + "/m/" + GuardUrlListSplit(AccuWeatherLanguageSegment(locationId));
    std::vector<std::string> urls;
    for (int n = 1; n <= 7; ++n) urls.push_back(base + "/details" + std::to_string(n) + ".aspx");
    for (int day = 0; day < 5; ++day)
        for (int hour : kHours)
            urls.push_back(base + "/hourly.aspx?hour=" + std::to_string(day * 24 + hour));
    return urls;
}

std::string AccuWeatherSearchUrl(const std::string& site, const std::string& query) {
    return site + "/m/MultipleLocations.aspx?loc=" + GuardUrlListSplit(EncodeQueryText(query));
}
