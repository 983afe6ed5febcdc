#pragma once
// The Open-Meteo service: the week from one forecast answer of hourly values and daily sun
// times; places from its geocoding service (see CLiveWeatherProvider).
#include "providers/live_weather/live_weather_provider.h"

class CWP_OpenMeteo : public CLiveWeatherProvider {
  public:
    CWP_OpenMeteo();

    HttpTransfer* RequestForecast(const NotifyTarget* notify, const char* location) override;
    void ParseForecast() override;
};
