/*
 * Joins the service's addresses, the page transfer and the page parsers into one weather provider.
 * Each request first passes the base class's Begin check, then sets the user agent and starts a
 * page transfer for the addresses. Once the transfer has finished, the forecast text is parsed
 * with the page starts the transfer recorded and written under the place's name, and the search
 * text is listed through the search parser.
 */
#include "providers/accuweather/cwp_accuweather.h"

#include "common/http_transfer.h"
#include "providers/accuweather/accuweather_pages.h"
#include "providers/accuweather/accuweather_urls.h"
#include "providers/site_address.h"

namespace {

std::string Site() {
    return SiteAddress("NIMBRELLE_SITE_ACCUWEATHER", kAccuWeatherSite);
}

}  // namespace

CWP_AccuWeather::CWP_AccuWeather() : CWeatherProvider("AccuWeather", "453", kAccuWeatherRules) {}

HttpTransfer* CWP_AccuWeather::RequestForecast(const NotifyTarget* notify, const char* location) {
    if (!BeginForecastRequest(location)) return nullptr;
    SetHttpUserAgent(kAccuWeatherUserAgent);
    return StartPages(AccuWeatherForecastUrls(Site(), locationId), notify, kAccuWeatherPageLimit);
}

HttpTransfer* CWP_AccuWeather::RequestSearch(const NotifyTarget* notify, const char* query) {
    if (!BeginSearchRequest(query)) return nullptr;
    SetHttpUserAgent(kAccuWeatherUserAgent);
    return StartPages({AccuWeatherSearchUrl(Site(), searchText)}, notify, 0);
}

void CWP_AccuWeather::ParseForecast() {
    const std::string* text = FinishedText();
    // Without a finished text no forecast is written.
    if (!text) return;
    WriteForecast("AccuWeather", locationName,
                  ParseAccuWeatherForecast(*text, transfer->pageStarts));
}

void CWP_AccuWeather::FillSearchResults(ISearchResultList* list) {
    ListSearchResults(list, ParseAccuWeatherSearch);
}
