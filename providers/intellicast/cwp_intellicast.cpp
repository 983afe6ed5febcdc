/*
 * Connects the Intellicast service to the shared provider base. A forecast request starts several
 * pages in one transfer. Parsing passes their joined text, the transfer's page start offsets and
 * the local date to the page reader. Unlike the other services, search results are listed here
 * directly, filling locationIds from each shown name to its place code.
 */
#include "providers/intellicast/cwp_intellicast.h"

#include "common/http_transfer.h"
#include "providers/intellicast/intellicast_pages.h"
#include "providers/intellicast/intellicast_urls.h"
#include "providers/service_identifier.h"
#include "providers/site_address.h"

namespace {

std::string Site() {
    return SiteAddress("NIMBRELLE_SITE_INTELLICAST", kIntellicastSite);
}

}  // namespace

CWP_Intellicast::CWP_Intellicast() : CWeatherProvider("Intellicast", "492", kIntellicastRules) {}

// The user-agent text stays as it is: this service is asked without one.
HttpTransfer* CWP_Intellicast::RequestForecast(const NotifyTarget* notify, const char* location) {
    // The place code must be a plain identifier before any address is built.
    if (!BeginForecastRequest(location) || !IsServiceIdentifier(locationId)) return nullptr;
    return StartPages(IntellicastForecastUrls(Site(), locationId), notify, 0);
}

HttpTransfer* CWP_Intellicast::RequestSearch(const NotifyTarget* notify, const char* query) {
    if (!BeginSearchRequest(query)) return nullptr;
    return StartPages({IntellicastSearchUrl(Site(), searchText)}, notify, 0);
}

void CWP_Intellicast::ParseForecast() {
    const std::string* text = FinishedText();
    if (!text) return;
    WriteForecast("Intellicast", locationName,
                  ParseIntellicastForecast(*text, LocalClock().LocalNow(), transfer->pageStarts));
}

void CWP_Intellicast::FillSearchResults(ISearchResultList* list) {
    if (!list) return;
    const std::string* text = FinishedText();
    // A missing or empty answer leaves the list and the stored codes as they were.
    if (!text || text->empty()) return;
    list->ResetContent();
    locationIds.clear();
    for (const SearchResult& result : ParseIntellicastSearch(*text)) {
        // A name shown twice keeps the later code, though both entries are added to the list.
        locationIds[result.display] = result.id;
        list->AddString(result.display.c_str());
    }
}
