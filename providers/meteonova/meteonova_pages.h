#pragma once
// Reading the MeteoNova forecast page and the place-names search page: pure functions of the
// page text (UTF-8), so saved pages test them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "providers/forecast_week.h"
#include "providers/search_result.h"

// The direction code of a wind cell ("С-В<br>5-7"): calm 1, the eight compass points 2 to 9 by
// their Russian letters before the line break, 0 for anything else.
int32_t MeteoNovaWindDirection(std::string_view cell);
// The speed of a wind cell in metres per second: the middle of a range "5-7" (6), or a single
// number as it is; 0 for calm. Unknown (-666) when the cell gives no number.
int32_t MeteoNovaWindSpeed(std::string_view cell, int32_t direction);
// Sets clouds, precipitation and the thunderstorm flag from a condition text.
void ApplyMeteoNovaCondition(std::string_view condition, ForecastPeriod& period);

// The week from the forecast page. The page numbers the quarters of a day 0 to 3 (night, then
// morning, noon and evening) and starts today's rows at the current quarter; earlier quarters
// of today stay unknown. Nothing (nullopt) for a page without its "Долгота дня" block or with a
// starting quarter outside 0..3: such a page is not a forecast.
std::optional<ForecastWeek> ParseMeteoNovaForecast(std::string_view text);

// The places of a names-service answer, at most 10, each listed once, with the identifier
// "fi=<latitude>&la=<longitude>". Rows whose coordinates are not plain numbers are left out.
std::vector<SearchResult> ParseMeteoNovaSearch(std::string_view text);
