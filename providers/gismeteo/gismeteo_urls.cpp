/*
 * Builds the two GisMeteo addresses by appending a path and query to the site. User text is
 * URL-encoded and passed through GuardUrlListSplit before it is joined.
 */
#include "providers/gismeteo/gismeteo_urls.h"

#include "common/url.h"
#include "providers/query_text.h"
#include "providers/service_identifier.h"

std::string GisMeteoSearchUrl(const std::string& site, const std::string& query) {
    return site + "/city?gis20100317000001386=" + GuardUrlListSplit(UrlEncode(query)) +
           "&searchQueryData=";
}

std::string GisMeteoForecastUrl(const std::string& site, const std::string& code) {
    if (!IsServiceIdentifier(code)) return {};
    return site + "/city/weekly/" + GuardUrlListSplit(code);
}
