#pragma once
// The GisMeteo service's regular Russian site: a search page and one weekly forecast page per
// place with four blocks a day, today's water temperature, sunrise and sunset.
#include "providers/weather_provider.h"

// The site's host; NIMBRELLE_SITE_GISMETEO overrides it.
inline constexpr const char* kGisMeteoSite = "http://192.0.2.47";

class CWP_GisMeteo : public CWeatherProvider {
  public:
    CWP_GisMeteo();

    HttpTransfer* RequestForecast(const NotifyTarget* notify, const char* location) override;
    HttpTransfer* RequestSearch(const NotifyTarget* notify, const char* query) override;
    void ParseForecast() override;
    void FillSearchResults(ISearchResultList* list) override;
};
