/*
 * MeteoNova provider: turns a place identifier into the forecast page address and a query into a
 * names-service search, then parses each finished page with the functions from meteonova_pages.
 * Forecast and search each begin through the base class (BeginForecastRequest /
 * BeginSearchRequest), which sets locationId or searchText before the addresses are built.
 */
#include "providers/meteonova/cwp_meteonova.h"

#include "providers/meteonova/meteonova_pages.h"
#include "providers/meteonova/meteonova_urls.h"
#include "providers/site_address.h"

CWP_MeteoNova::CWP_MeteoNova() : CWeatherProvider("MeteoNova", "386", kMeteoNovaRules) {}

HttpTransfer* CWP_MeteoNova::RequestForecast(const NotifyTarget* notify, const char* location) {
    if (!BeginForecastRequest(location)) return nullptr;
    const std::string url =
        MeteoNovaForecastUrl(SiteAddress("NIMBRELLE_SITE_METEONOVA", kMeteoNovaSite), locationId);
    // An identifier that MeteoNovaForecastUrl refuses gives an empty address, and then nothing is
    // fetched.
    if (url.empty()) return nullptr;
    return StartPages({url}, notify, 0);
}

HttpTransfer* CWP_MeteoNova::RequestSearch(const NotifyTarget* notify, const char* query) {
    if (!BeginSearchRequest(query)) return nullptr;
    return StartPages(
        {MeteoNovaSearchUrl(SiteAddress("NIMBRELLE_NAMES_SITE", kNamesSite), searchText)}, notify,
        0);
}

void CWP_MeteoNova::ParseForecast() {
    const std::string* text = FinishedText();
    if (!text) return;
    // A page that is not a forecast leaves the stored forecast as it was.
    if (const auto week = ParseMeteoNovaForecast(*text))
        WriteForecast("MeteoNova", locationName, *week);
}

void CWP_MeteoNova::FillSearchResults(ISearchResultList* list) {
    // Search answers are read by ParseMeteoNovaSearch through the base class's listing.
    ListSearchResults(list, ParseMeteoNovaSearch);
}
