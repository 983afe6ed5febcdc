/*
 * The WetterCom provider overrides the request operations to fetch its forecast and search pages
 * from the site, which the environment may override. It also overrides the parse operations to
 * turn the finished text into a written week or a search list. Requests set the user agent and go
 * through the base's StartPages; parsing reads the base's FinishedText.
 */
#include "providers/wettercom/cwp_wettercom.h"

#include "common/http_transfer.h"
#include "providers/service_identifier.h"
#include "providers/site_address.h"
#include "providers/wettercom/wettercom_pages.h"
#include "providers/wettercom/wettercom_urls.h"

namespace {

std::string Site() {
    return SiteAddress("NIMBRELLE_SITE_WETTERCOM", kWetterComSite);
}

}  // namespace

CWP_WetterCom::CWP_WetterCom() : CWeatherProvider("WetterCom", "459", kWetterComRules) {}

HttpTransfer* CWP_WetterCom::RequestForecast(const NotifyTarget* notify, const char* location) {
    // The stored identifier must consist only of identifier characters before it goes into an
    // address; otherwise nothing starts.
    if (!BeginForecastRequest(location) || !IsServiceIdentifier(locationId)) return nullptr;
    SetHttpUserAgent(kWetterComUserAgent);
    return StartPages(WetterComForecastUrls(Site(), locationId), notify, 0);
}

HttpTransfer* CWP_WetterCom::RequestSearch(const NotifyTarget* notify, const char* query) {
    if (!BeginSearchRequest(query)) return nullptr;
    SetHttpUserAgent(kWetterComUserAgent);
    return StartPages({WetterComSearchUrl(Site(), searchText)}, notify, 0);
}

void CWP_WetterCom::ParseForecast() {
    const std::string* text = FinishedText();
    if (!text) return;
    // transfer is non-null here, since FinishedText returned text. The week is written under the
    // city that BeginForecastRequest took, and the result of the write is not used.
    WriteForecast("WetterCom", locationName, ParseWetterComForecast(*text, transfer->pageStarts));
}

void CWP_WetterCom::FillSearchResults(ISearchResultList* list) {
    // Does what ListSearchResults does with ParseWetterComSearch: nothing without a list or text,
    // otherwise the list and locationIds are refilled in page order.
    if (!list) return;
    const std::string* text = FinishedText();
    if (!text || text->empty()) return;
    list->ResetContent();
    locationIds.clear();
    for (const SearchResult& result : ParseWetterComSearch(*text)) {
        locationIds[result.display] = result.id;
        list->AddString(result.display.c_str());
    }
}
