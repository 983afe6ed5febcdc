#pragma once
// The MeteoNova service: places are found by the public place-names service, whose answer gives
// their coordinates; the forecast is one Russian page of the site for those coordinates.
#include "providers/weather_provider.h"

// The hosts; NIMBRELLE_SITE_METEONOVA and NIMBRELLE_NAMES_SITE override them.
inline constexpr const char* kMeteoNovaSite = "http://192.0.2.45";
inline constexpr const char* kNamesSite = "http://192.0.2.46";

class CWP_MeteoNova : public CWeatherProvider {
  public:
    CWP_MeteoNova();

    HttpTransfer* RequestForecast(const NotifyTarget* notify, const char* location) override;
    HttpTransfer* RequestSearch(const NotifyTarget* notify, const char* query) override;
    void ParseForecast() override;
    void FillSearchResults(ISearchResultList* list) override;
};
