#pragma once
// Reading the GisMeteo site's weekly forecast page and its search page: pure functions of the
// page text (UTF-8), so saved pages test them.
#include <string>
#include <string_view>
#include <vector>

#include "providers/forecast_week.h"
#include "providers/search_result.h"

// The direction code of a wind picture's file name: "0.gif" calm (1), "1.gif" .. "8.gif" the
// compass points 2 to 9, tested in that order; 0 for anything else.
int32_t GisMeteoWindDirection(std::string_view picture);
// Sets clouds, precipitation, the thunderstorm and the haze flag from a condition text.
void ApplyGisMeteoCondition(std::string_view condition, ForecastPeriod& period);

// The week from the weekly page: today's water temperature, sunrise and sunset, then 28 blocks,
// four a day (night, morning, noon, evening). Everything is read after "Температура воды": a
// page without it gives an unknown week.
ForecastWeek ParseGisMeteoForecast(std::string_view text);

// The places of a search answer: the list of places, or the one place of a page the site shows
// when the name is unambiguous. Places whose code could not stand in an address are left out.
std::vector<SearchResult> ParseGisMeteoSearch(std::string_view text);
