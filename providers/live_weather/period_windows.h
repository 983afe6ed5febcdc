#pragma once
// The four periods of a day from a live service's steps, in the city's local time: morning
// 04:00–09:59 (instant 07:00), noon 10:00–15:59 (13:00), evening 16:00–21:59 (19:00) and night
// 22:00 – 03:59 of the next day (01:00 of the next day). Instant values (temperature,
// humidity, pressure, wind) come from the step at the instant; the window gives the low and
// high temperature, the mean cloud cover, the strongest precipitation, storm and fog, and the
// highest UV index.
#include <cstdint>
#include <vector>

#include "providers/forecast_week.h"
#include "providers/live_weather/weather_sample.h"

enum class InstantRule {
    Exact,    // only a step at the instant itself (hourly series)
    Nearest,  // else the window's step nearest to it (series that thin out to 6 hours)
};

// Fills the periods of the seven days; day 0 is the local calendar date that starts at
// firstDay (calendar seconds of its midnight). Steps outside the week are ignored.
void FillPeriods(const std::vector<WeatherSample>& samples, int64_t firstDay, InstantRule rule,
                 ForecastWeek* week);
