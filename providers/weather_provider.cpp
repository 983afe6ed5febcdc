/*
 * Implements the service-independent half of a provider: current transfer, city and search state,
 * transfer start, and the path of a parsed week through the consistency check into the forecast
 * file. A service class calls BeginForecastRequest or BeginSearchRequest, then StartPages; after
 * the final status it reads FinishedText and calls WriteForecast or ListSearchResults. Every start
 * frees the previous transfer through ReplaceTransfer, so at most one is current.
 */
#include "providers/weather_provider.h"

#include "common/http_transfer.h"
#include "common/registry.h"
#include "forecast/forecast_writer.h"
#include "providers/consistency_report.h"

// rules_ is a reference, so the rules passed in must outlive the provider; the clock defaults to
// the system clock.
CWeatherProvider::CWeatherProvider(const char* providerName, const char* buildNumber,
                                   const ConsistencyRules& rules)
    : providerName_(providerName),
      buildNumber_(buildNumber),
      rules_(rules),
      clock_(&SystemClock()) {}

CWeatherProvider::~CWeatherProvider() {
    // ReplaceTransfer(nullptr) aborts and frees any transfer still held.
    ReplaceTransfer(nullptr);
}

const char* CWeatherProvider::GetProviderName() {
    return providerName_.c_str();
}

const char* CWeatherProvider::GetProviderInfo() {
    return "Undefined";
}

HttpTransfer* CWeatherProvider::RequestForecast(const NotifyTarget*, const char* location) {
    // The base returns null whatever BeginForecastRequest found.
    BeginForecastRequest(location);
    return nullptr;
}

HttpTransfer* CWeatherProvider::RequestSearch(const NotifyTarget*, const char* query) {
    BeginSearchRequest(query);
    return nullptr;
}

const char* CWeatherProvider::GetLocationId(const char* name) {
    if (!name) return nullptr;
    // An unknown name is remembered with an empty identifier, so the pointer stays valid.
    return locationIds[name].c_str();
}

void CWeatherProvider::ParseForecast() {}

void CWeatherProvider::FillSearchResults(ISearchResultList* list) {
    if (list) list->ResetContent();
}

void CWeatherProvider::Abort() {
    AbortTransfer(transfer);
}

void CWeatherProvider::CheckConsistency(const ForecastWeek* week) {
    if (!week) return;
    // A copy is changed so that this week's polar days skip their sunrise tests while the shared
    // rules stay untouched. Example: sunriseDays 0x7F and uncheckedSunDays 0x04 give 0x7B, leaving
    // day 2 unchecked.
    ConsistencyRules rules = rules_;
    rules.sunriseDays &= ~uncheckedSunDays;
    const std::string errors = ConsistencyErrors(*week, rules);
    if (errors.empty()) return;
    // The report joins provider name, "->", the city and the error tokens with no separator added.
    SendConsistencyReport(buildNumber_, providerName_ + "->" + locationName + errors);
}

bool CWeatherProvider::WriteForecast(const std::string& providerName, const std::string& cityName,
                                     const ForecastWeek& week) {
    if (providerName.empty() || cityName.empty()) return false;
    // The check runs before the known-value test, so a week with nothing known is still reported
    // though not written.
    CheckConsistency(&week);
    if (!WeekHasKnownValue(week)) return false;
    return WriteForecastWeek(providerName, cityName, week, *clock_);
}

bool CWeatherProvider::BeginForecastRequest(const char* location) {
    // Any previous transfer is stopped first, even when the request then fails.
    ReplaceTransfer(nullptr);
    if (location && *location) {
        locationName = location;
    } else if (!RegReadString(HKEY_CURRENT_USER, kProductKey, "LocationName", &locationName)) {
        return false;
    }
    // Cleared first, so the previous city's identifier is not kept when the read does not set it.
    locationId.clear();
    return RegReadString(HKEY_CURRENT_USER, kLocationsKey + locationName, "LocationID",
                         &locationId);
}

bool CWeatherProvider::BeginSearchRequest(const char* query) {
    searchText = query ? query : "";
    return !searchText.empty();
}

HttpTransfer* CWeatherProvider::StartPages(const std::vector<std::string>& urls,
                                           const NotifyTarget* notify, uint32_t pageLimit) {
    ReplaceTransfer(nullptr);
    // Without anyone to tell, a transfer would free itself and its handle could not be kept.
    if (!notify || !notify->post) return nullptr;
    std::string list;
    // URLs are concatenated with no separator; the transfer splits its text before each "http".
    for (const std::string& url : urls) list += url;
    if (list.empty()) return nullptr;
    transfer = StartTextTransfer(list, notify, 0, pageLimit);
    return transfer;
}

HttpTransfer* CWeatherProvider::StartPages(const std::vector<TextPage>& pages,
                                           const NotifyTarget* notify) {
    ReplaceTransfer(nullptr);
    if (!notify || !notify->post || pages.empty()) return nullptr;
    transfer = StartTextPages(pages, notify, 0, 0);
    return transfer;
}

const std::string* CWeatherProvider::FinishedText() {
    if (!transfer) return nullptr;
    // The join is skipped on the transfer's own thread, where std::thread::join would throw for a
    // deadlock; joinable avoids joining twice.
    if (transfer->thread.joinable() && transfer->thread.get_id() != std::this_thread::get_id())
        transfer->thread.join();
    // The pointer is into the transfer and is valid only until ReplaceTransfer frees it.
    return &transfer->text;
}

void CWeatherProvider::ReplaceTransfer(HttpTransfer* next) {
    // Passing the current transfer again keeps it; only a different one is aborted and freed.
    if (transfer && transfer != next) {
        // Whoever replaces a running transfer no longer wants its pages.
        AbortTransfer(transfer);
        FreeTransfer(transfer);
    }
    transfer = next;
}

void CWeatherProvider::ListSearchResults(ISearchResultList* list,
                                         std::vector<SearchResult> (*parse)(std::string_view)) {
    if (!list) return;
    const std::string* text = FinishedText();
    if (!text || text->empty()) return;
    // List and identifiers are cleared only once text exists, so an empty transfer leaves the
    // previous results. A repeated display text keeps the last identifier while the list shows
    // each entry.
    list->ResetContent();
    locationIds.clear();
    for (const SearchResult& result : parse(*text)) {
        locationIds[result.display] = result.id;
        list->AddString(result.display.c_str());
    }
}
