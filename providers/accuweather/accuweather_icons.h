#pragma once
// The service's weather icon numbers as cloud, precipitation and thunderstorm codes.
#include "providers/forecast_week.h"

// Clears stormRain, then sets clouds, precipitation and stormRain by the icon; an icon the table
// does not know leaves clouds and precipitation as they were.
void ApplyAccuWeatherIcon(int icon, ForecastPeriod& period);
