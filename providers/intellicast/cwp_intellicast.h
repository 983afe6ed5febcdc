#pragma once
// The Intellicast service: its search page and, for a forecast, the seven-day extended forecast
// page and the hourly pages of today, tomorrow and the day after, read by their markers.
#include "providers/weather_provider.h"

// The service's host; NIMBRELLE_SITE_INTELLICAST overrides it.
inline constexpr const char* kIntellicastSite = "http://192.0.2.45";

class CWP_Intellicast : public CWeatherProvider {
  public:
    CWP_Intellicast();

    HttpTransfer* RequestForecast(const NotifyTarget* notify, const char* location) override;
    HttpTransfer* RequestSearch(const NotifyTarget* notify, const char* query) override;
    void ParseForecast() override;
    void FillSearchResults(ISearchResultList* list) override;
};
