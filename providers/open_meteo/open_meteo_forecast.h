#pragma once
// The Open-Meteo forecast: the request for a place and the mapping of its JSON answer (hourly
// steps and daily sun times, all in one fixed offset) onto the week of the forecast file.
#include <cstdint>
#include <string>
#include <string_view>

#include "providers/forecast_week.h"
#include "providers/live_weather/place_id.h"
#include "providers/live_weather/zone_clock.h"

// The forecast service's host; NIMBRELLE_SITE_OPEN_METEO overrides it.
inline constexpr const char* kOpenMeteoSite = "https://api.open-meteo.com";

// The week and the days whose sun the service reported as polar (bit d = day d).
struct LiveWeek {
    ForecastWeek week;
    unsigned polarDays = 0;
};

// site + "/v1/forecast?..." for the place from the local date firstDay (calendar seconds of its
// midnight) to seven days later: the hourly values and daily sun times the week needs, wind in
// m/s, times in the place's zone.
std::string OpenMeteoForecastUrl(const std::string& site, const PlaceId& place, int64_t firstDay);
// Maps the answer onto the week whose day 0 starts at firstDay on the city's clock. An answer
// that is no JSON, or lacks what a value needs, leaves those values unknown.
LiveWeek ParseOpenMeteoForecast(std::string_view answer, int64_t firstDay,
                                const ZoneClock& cityClock);
