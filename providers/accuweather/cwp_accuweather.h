#pragma once
// The AccuWeather service: its mobile site's search page and, for a forecast, 7 daily and 20
// hourly pages read by their markers.
#include "providers/weather_provider.h"

// The service's host; NIMBRELLE_SITE_ACCUWEATHER overrides it.
inline constexpr const char* kAccuWeatherSite = "http://192.0.2.44";
inline constexpr const char* kAccuWeatherUserAgent = "Microsoft Internet Explorer";
// Only the head of each forecast page is kept; every marker the parser reads lies within it.
inline constexpr uint32_t kAccuWeatherPageLimit = 6200;

class CWP_AccuWeather : public CWeatherProvider {
  public:
    CWP_AccuWeather();

    HttpTransfer* RequestForecast(const NotifyTarget* notify, const char* location) override;
    HttpTransfer* RequestSearch(const NotifyTarget* notify, const char* query) override;
    void ParseForecast() override;
    void FillSearchResults(ISearchResultList* list) override;
};
