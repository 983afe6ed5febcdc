/*
 * Builds the service's request addresses: four forecast pages in the fixed order the forecast
 * parser reads them (extended forecast, then hourly today, tomorrow and the day after), all asking
 * for Celsius, and one search page.
 */
#include "providers/intellicast/intellicast_urls.h"

#include "providers/query_text.h"

std::vector<std::string> IntellicastForecastUrls(const std::string& site,
                                                 const std::string& locationId) {
    // A blank cannot stand in a request line: "Next Day" goes out as "Next%20Day".
    const char* const paths[] = {
        "/Local/Forecast.aspx?unit=C&location=",
        "/Local/Hourly.aspx?unit=C&location=",
        "/Local/Hourly.aspx?unit=C&day=Tomorrow&location=",
        "/Local/Hourly.aspx?unit=C&day=Next%20Day&location=",
    };
    std::vector<std::string> urls;
    for (const char* path : paths) urls.push_back(site + path + GuardUrlListSplit(locationId));
    return urls;
}

std::string IntellicastSearchUrl(const std::string& site, const std::string& query) {
    return site + "/Local/Default.aspx?query=" + GuardUrlListSplit(EncodeQueryText(query));
}
