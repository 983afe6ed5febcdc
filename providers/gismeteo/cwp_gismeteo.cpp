/*
 * Connects the GisMeteo site to the shared provider base. Each request builds one address from the
 * place code or search text that the Begin calls store. Parsing hands the finished page text to
 * the pure page readers. The host comes from SiteAddress on every request, so the
 * NIMBRELLE_SITE_GISMETEO name can replace it.
 */
#include "providers/gismeteo/cwp_gismeteo.h"

#include "providers/gismeteo/gismeteo_pages.h"
#include "providers/gismeteo/gismeteo_urls.h"
#include "providers/site_address.h"

namespace {

std::string Site() {
    return SiteAddress("NIMBRELLE_SITE_GISMETEO", kGisMeteoSite);
}

}  // namespace

CWP_GisMeteo::CWP_GisMeteo() : CWeatherProvider("GisMeteo", "871", kGisMeteoRules) {}

HttpTransfer* CWP_GisMeteo::RequestForecast(const NotifyTarget* notify, const char* location) {
    if (!BeginForecastRequest(location)) return nullptr;
    const std::string url = GisMeteoForecastUrl(Site(), locationId);
    // An empty address means the stored place code is not a plain identifier, and no transfer is
    // started.
    if (url.empty()) return nullptr;
    return StartPages({url}, notify, 0);
}

HttpTransfer* CWP_GisMeteo::RequestSearch(const NotifyTarget* notify, const char* query) {
    if (!BeginSearchRequest(query)) return nullptr;
    return StartPages({GisMeteoSearchUrl(Site(), searchText)}, notify, 0);
}

void CWP_GisMeteo::ParseForecast() {
    const std::string* text = FinishedText();
    // Without a finished page text, nothing is written.
    if (!text) return;
    WriteForecast("GisMeteo", locationName, ParseGisMeteoForecast(*text));
}

void CWP_GisMeteo::FillSearchResults(ISearchResultList* list) {
    ListSearchResults(list, ParseGisMeteoSearch);
}
