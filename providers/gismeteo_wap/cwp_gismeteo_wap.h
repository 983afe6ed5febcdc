#pragma once
// GisMeteo's small pages for mobile telephones: a search page and one page that lists the
// week by quarter of day.
#include "providers/weather_provider.h"

// The mobile site's host; NIMBRELLE_SITE_GISMETEO_WAP overrides it.
inline constexpr const char* kGisMeteoWapSite = "http://192.0.2.48";

class CWP_GisMeteoWAP : public CWeatherProvider {
  public:
    CWP_GisMeteoWAP();

    HttpTransfer* RequestForecast(const NotifyTarget* notify, const char* location) override;
    HttpTransfer* RequestSearch(const NotifyTarget* notify, const char* query) override;
    void ParseForecast() override;
    void FillSearchResults(ISearchResultList* list) override;
};
