#pragma once
// Reading the service's German mobile pages: pure functions of the page text, so saved pages
// test them.
#include <string_view>
#include <vector>

#include "providers/forecast_week.h"
#include "providers/search_result.h"

// Code of a German compass text ("NO" 3, "SSO" 15 ...); "" is calm (1), anything else 0.
int32_t WetterComCompassCode(std::string_view compass);
// Sets clouds, precipitation and, for a thunderstorm, stormRain from a condition text such as
// "leicht bewölkt"; a text the table does not know sets clouds and precipitation to 0.
void ApplyWetterComCondition(std::string_view condition, ForecastPeriod& period);

// The week from the seven day pages, in request order, each with the four blocks of its
// periods. pageStarts (where each requested page begins in text, as the transfer records it)
// keeps a page that failed from moving the others; without them, pages are told apart by their
// "<html>".
ForecastWeek ParseWetterComForecast(std::string_view text,
                                    const std::vector<size_t>& pageStarts = {});

// The places of a search answer, in page order: the list of matches, or the one place the site
// answered with directly. Entries without a valid city code are left out.
std::vector<SearchResult> ParseWetterComSearch(std::string_view text);
