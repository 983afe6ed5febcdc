#pragma once
// Reading the service's pages: pure functions of the page text and the local date, so saved
// pages test them.
#include <string_view>
#include <vector>

#include "platform/core/system_time.h"
#include "providers/forecast_week.h"
#include "providers/search_result.h"

// Cloud code of a coverage percentage: 0..24 clear (1) up to 75..100 overcast (4), else 0.
int32_t IntellicastCloudCode(int32_t coverage);
// Precipitation code of a condition text and the block's second and third percentage; the
// third decides first (snow), then the words of the condition.
int32_t IntellicastPrecipitationCode(std::string_view condition, int32_t p2, int32_t p3);

// The week from the extended forecast page and the three hourly pages, in request order; today
// is the local date of day 0. pageStarts (where each requested page begins in text, as the
// transfer records it) keeps a page that failed from moving the others; without them, pages
// are told apart by their "<!DOCTYPE".
ForecastWeek ParseIntellicastForecast(std::string_view text, const SystemTime& today,
                                      const std::vector<size_t>& pageStarts = {});

// The places of a search answer, in page order: the list of matches, or the one place the site
// answered with directly. Entries without a valid identifier are left out.
std::vector<SearchResult> ParseIntellicastSearch(std::string_view text);
