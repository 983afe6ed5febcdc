/*
 * Connects GisMeteo's mobile pages to the shared provider base the same way as the regular site.
 * The difference is that the forecast address carries a date range, starting from the local date
 * that LocalClock gives when the request starts. The host comes from SiteAddress with the
 * NIMBRELLE_SITE_GISMETEO_WAP name.
 */
#include "providers/gismeteo_wap/cwp_gismeteo_wap.h"

#include "providers/gismeteo_wap/gismeteo_wap_pages.h"
#include "providers/gismeteo_wap/gismeteo_wap_urls.h"
#include "providers/site_address.h"

namespace {

std::string Site() {
    return SiteAddress("NIMBRELLE_SITE_GISMETEO_WAP", kGisMeteoWapSite);
}

}  // namespace

CWP_GisMeteoWAP::CWP_GisMeteoWAP() : CWeatherProvider("GisMeteo_WAP", "352", kGisMeteoWapRules) {}

HttpTransfer* CWP_GisMeteoWAP::RequestForecast(const NotifyTarget* notify, const char* location) {
    if (!BeginForecastRequest(location)) return nullptr;
    // An empty address means the stored station is not a number, and no transfer is started.
    const std::string url = GisMeteoWapForecastUrl(Site(), locationId, LocalClock().LocalNow());
    if (url.empty()) return nullptr;
    return StartPages({url}, notify, 0);
}

HttpTransfer* CWP_GisMeteoWAP::RequestSearch(const NotifyTarget* notify, const char* query) {
    if (!BeginSearchRequest(query)) return nullptr;
    return StartPages({GisMeteoWapSearchUrl(Site(), searchText)}, notify, 0);
}

void CWP_GisMeteoWAP::ParseForecast() {
    const std::string* text = FinishedText();
    if (!text) return;
    WriteForecast("GisMeteo_WAP", locationName, ParseGisMeteoWapForecast(*text));
}

void CWP_GisMeteoWAP::FillSearchResults(ISearchResultList* list) {
    ListSearchResults(list, ParseGisMeteoWapSearch);
}
