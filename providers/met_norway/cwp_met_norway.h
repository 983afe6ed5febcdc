#pragma once
// The MET Norway service: the week from its locationforecast answer and one sunrise answer per
// date. Answers are kept in the cache folder: the forecast is not asked for again before it
// expires (and then with If-Modified-Since), a date's sun times never again. Places come from
// the Open-Meteo geocoding service (see CLiveWeatherProvider).
#include "providers/live_weather/live_weather_provider.h"

class CWP_MetNorway : public CLiveWeatherProvider {
  public:
    CWP_MetNorway();

    HttpTransfer* RequestForecast(const NotifyTarget* notify, const char* location) override;
    void ParseForecast() override;
};
