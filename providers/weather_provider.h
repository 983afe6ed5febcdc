#pragma once
// The behaviour every service provider shares: the state of the current city and search, the
// operations that do not depend on the service, the consistency report and the merge of a week
// into the forecast file. A service class derives from it and overrides the request and parse
// operations.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/http_transfer.h"
#include "platform/core/clock.h"
#include "providers/consistency_check.h"
#include "providers/search_result.h"
#include "providers/weather_provider_interface.h"

class CWeatherProvider : public IWeatherProvider {
  public:
    // providerName names the service in the forecast file; buildNumber is the plug-in's version
    // sent with its reports; rules are the service's consistency tests.
    CWeatherProvider(const char* providerName, const char* buildNumber,
                     const ConsistencyRules& rules);
    // Waits for and frees the current transfer.
    ~CWeatherProvider();
    CWeatherProvider(const CWeatherProvider&) = delete;
    CWeatherProvider& operator=(const CWeatherProvider&) = delete;

    const char* GetProviderName() override;
    const char* GetProviderInfo() override;
    // The base versions start nothing: the service classes build the pages to fetch.
    HttpTransfer* RequestForecast(const NotifyTarget* notify, const char* location) override;
    HttpTransfer* RequestSearch(const NotifyTarget* notify, const char* query) override;
    const char* GetLocationId(const char* name) override;
    void ParseForecast() override;
    void FillSearchResults(ISearchResultList* list) override;
    void Abort() override;
    // Runs the service's tests and, when one fails, sends the report "ERROR_CHECK_FOR_CONSISTENCY"
    // with provider name + "->" + city + the failed tests' tokens. Blocks until it was sent.
    void CheckConsistency(const ForecastWeek* week) override;

    // Checks the week, then merges it into the forecast file under the provider and the city.
    // Nothing is written for an empty name or a week without a single known value (the report
    // is still sent); false then, or when the merge failed.
    bool WriteForecast(const std::string& providerName, const std::string& cityName,
                       const ForecastWeek& week);

    // The clock whose local date is day 0 of a written week (tests set a fixed one).
    void SetClock(const Clock* clock) { clock_ = clock ? clock : &SystemClock(); }
    const Clock& LocalClock() const { return *clock_; }

  protected:
    // Base step of RequestForecast: frees the current transfer, takes the city (the argument,
    // else the settings' LocationName) and reads its LocationID. False when either is missing.
    bool BeginForecastRequest(const char* location);
    // Base step of RequestSearch: remembers the query; false for a null or empty one.
    bool BeginSearchRequest(const char* query);
    // Starts a text transfer of the pages in order and makes it the current transfer.
    HttpTransfer* StartPages(const std::vector<std::string>& urls, const NotifyTarget* notify,
                             uint32_t pageLimit);
    // The same for pages with their own headers and caches; the first failing page ends it.
    HttpTransfer* StartPages(const std::vector<TextPage>& pages, const NotifyTarget* notify);
    // Waits until the current transfer's worker has ended and returns its text ("" without a
    // transfer). The host calls the parse operations after the final status, so this does not
    // block in practice; it makes sure the text is never read while the worker writes it.
    const std::string* FinishedText();
    // Replaces the current transfer, stopping and freeing the previous one.
    void ReplaceTransfer(HttpTransfer* next);
    // The frame of FillSearchResults: nothing without a list or search text; otherwise the list
    // and locationIds are refilled with the places that parse finds, in page order.
    void ListSearchResults(ISearchResultList* list,
                           std::vector<SearchResult> (*parse)(std::string_view text));

    std::map<std::string, std::string> locationIds;  // search result display text -> identifier
    std::string locationName;
    std::string locationId;
    std::string searchText;
    HttpTransfer* transfer = nullptr;
    // Days (bit d = day d) whose sun the service reported as polar: no sunrise or sunset to
    // check. Set by the service's parse before it writes.
    unsigned uncheckedSunDays = 0;

  private:
    std::string providerName_;
    std::string buildNumber_;
    const ConsistencyRules& rules_;
    const Clock* clock_;
};
