#pragma once
// MET Norway: the locationforecast 2.0 "compact" answer (UTC steps, hourly and then 6-hourly,
// weather given as symbol names) and the sunrise 3.0 answers, one per date, mapped onto the
// week of the forecast file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "providers/forecast_week.h"
#include "providers/live_weather/place_id.h"
#include "providers/live_weather/weather_sample.h"
#include "providers/live_weather/zone_clock.h"

// The service's host; NIMBRELLE_SITE_MET_NORWAY overrides it.
inline constexpr const char* kMetNorwaySite = "https://api.met.no";

// site + "/weatherapi/locationforecast/2.0/compact?lat=..&lon=..[&altitude=..]", coordinates
// with four decimals as the service's terms ask.
std::string MetForecastUrl(const std::string& site, const PlaceId& place);
// site + "/weatherapi/sunrise/3.0/sun?lat=..&lon=..&date=YYYY-MM-DD&offset=%2BHH:MM" (or -HH:MM)
// for the local
// date that starts at day (calendar seconds) and the city's offset on it.
std::string MetSunUrl(const std::string& site, const PlaceId& place, int64_t day,
                      int32_t offsetSeconds);

// The codes of a symbol name ("lightrainshowers_day"): precipitation, storm and fog.
void ApplyMetSymbol(const std::string& symbol, WeatherSample* sample);

struct MetWeek {
    ForecastWeek week;
    unsigned polarDays = 0;  // bit d: the service reported no sunrise or sunset on day d
};

// Maps the forecast answer and the sun answers (sun[d] for day d, "" when missing) onto the week
// whose day 0 starts at firstDay on the city's clock.
MetWeek ParseMetNorwayForecast(std::string_view forecast, const std::vector<std::string_view>& sun,
                               int64_t firstDay, const ZoneClock& cityClock);
