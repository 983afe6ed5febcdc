#pragma once
// The WetterCom service: its German mobile site's search page and, for a forecast, seven day
// pages of four blocks each, read by their markers.
#include "providers/weather_provider.h"

// The mobile site's host; NIMBRELLE_SITE_WETTERCOM overrides it.
inline constexpr const char* kWetterComSite = "http://192.0.2.46";
inline constexpr const char* kWetterComUserAgent = "Microsoft Internet Explorer";

class CWP_WetterCom : public CWeatherProvider {
  public:
    CWP_WetterCom();

    HttpTransfer* RequestForecast(const NotifyTarget* notify, const char* location) override;
    HttpTransfer* RequestSearch(const NotifyTarget* notify, const char* query) override;
    void ParseForecast() override;
    void FillSearchResults(ISearchResultList* list) override;
};
