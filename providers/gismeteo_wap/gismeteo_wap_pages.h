#pragma once
// Reading GisMeteo's pages for mobile telephones: pure functions of the page text (UTF-8), so
// saved pages test them.
#include <string>
#include <string_view>
#include <vector>

#include "providers/forecast_week.h"
#include "providers/search_result.h"

// The direction code of a wind text by exact comparison: "штиль" 1, "С" 2, "С-В" 3 ... "С-З" 9;
// 0 for anything else.
int32_t GisMeteoWapWindDirection(std::string_view text);
// Sets precipitation, the thunderstorm and the haze flag from a precipitation text.
void ApplyGisMeteoWapPrecipitation(std::string_view text, ForecastPeriod& period);

// The week from the forecast page: 28 blocks grouped by quarter of day (night, morning, noon,
// evening), each group running from day 6 down to today. No sun times, no water temperature.
ForecastWeek ParseGisMeteoWapForecast(std::string_view text);

// The places of a search answer; places whose station is not a number are left out.
std::vector<SearchResult> ParseGisMeteoWapSearch(std::string_view text);
