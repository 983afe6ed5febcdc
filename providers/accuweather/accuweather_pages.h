#pragma once
// Reading the service's pages: pure functions of the page text, so saved pages test them.
#include <string>
#include <string_view>
#include <vector>

#include "providers/forecast_week.h"
#include "providers/search_result.h"

// Degrees of a temperature text; a text without "C" is Fahrenheit. The daily pages round the
// converted value by adding 0.5 and truncating; the hourly pages round half away from zero.
int32_t DetailTemperature(std::string_view text);
int32_t HourlyTemperature(std::string_view text);

// "NNW 15 km/h" or "SW 10 mph": the compass word's code and the speed in metres per second.
struct Wind {
    int32_t direction = 0;
    int32_t speed = 0;
};
Wind ParseWind(std::string_view text);

// The week from the concatenated text of the 7 daily and 20 hourly pages, in request order.
// With pageStarts (where each requested page begins in text, as the transfer records it), a
// page that failed leaves only its own values unknown; without them, pages are found by their
// "<!DOCTYPE".
ForecastWeek ParseAccuWeatherForecast(std::string_view text,
                                      const std::vector<size_t>& pageStarts = {});

// The places listed on the search page, in page order.
std::vector<SearchResult> ParseAccuWeatherSearch(std::string_view text);
