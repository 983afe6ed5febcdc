#pragma once
// The plug-in interface. A plug-in library exports one function, GetWP, that returns its single
// static provider object; the host drives it only through these nine operations, in this slot
// order. Strings are UTF-8; a returned string stays valid as each operation says. The host never
// deletes the provider (no public destructor).
#include "platform/core/notify_target.h"
#include "providers/forecast_week.h"
#include "providers/search_result_list.h"

struct HttpTransfer;

class IWeatherProvider {
  public:
    // 0: the provider name ("AccuWeather"); constant for the life of the library.
    virtual const char* GetProviderName() = 0;
    // 1: always "Undefined".
    virtual const char* GetProviderInfo() = 0;
    // 2: starts the transfer of the forecast pages of location (null or empty: the current city
    // of the settings) and returns it, or null when nothing was started. The transfer posts
    // "SM_INTERNET_STATUS" (wParam status, lParam the transfer) through notify, which must
    // outlive the transfer.
    virtual HttpTransfer* RequestForecast(const NotifyTarget* notify, const char* location) = 0;
    // 3: starts the search transfer for query; null for a null or empty query.
    virtual HttpTransfer* RequestSearch(const NotifyTarget* notify, const char* query) = 0;
    // 4: the service's identifier of a search result's display text; "" when unknown, null for
    // a null name. Valid until the next FillSearchResults.
    virtual const char* GetLocationId(const char* name) = 0;
    // 5: parses the finished forecast transfer and merges the week into the forecast file.
    virtual void ParseForecast() = 0;
    // 6: parses the finished search transfer into list (left unchanged when there is no text).
    virtual void FillSearchResults(ISearchResultList* list) = 0;
    // 7: stops the current transfer and waits for its thread.
    virtual void Abort() = 0;
    // 8: reports the values of week that are out of the service's limits.
    virtual void CheckConsistency(const ForecastWeek* week) = 0;

  protected:
    ~IWeatherProvider() = default;
};

// The plug-in's only export.
using GetWPFunction = IWeatherProvider* (*)();
inline constexpr const char* kGetWPName = "GetWP";
