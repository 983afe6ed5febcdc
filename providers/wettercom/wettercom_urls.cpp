/*
 * Builds the service's request addresses by joining strings onto site; the city code and the
 * encoded query both pass through GuardUrlListSplit before they go in.
 */
#include "providers/wettercom/wettercom_urls.h"

#include "providers/query_text.h"

std::vector<std::string> WetterComForecastUrls(const std::string& site,
                                               const std::string& cityCode) {
    std::vector<std::string> urls;
    // n runs from 1 to 7, so there is one address per day page, in day order, giving the seven
    // pages the forecast parser expects.
    for (int n = 1; n <= 7; ++n)
        urls.push_back(site + "/;city=" + GuardUrlListSplit(cityCode) +
                       ";day=" + std::to_string(n) + ";land=DE/vorhersage");
    return urls;
}

std::string WetterComSearchUrl(const std::string& site, const std::string& query) {
    return site + "/;land=DE/suche?search=" + GuardUrlListSplit(EncodeQueryText(query));
}
