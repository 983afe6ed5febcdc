#pragma once
// A day's sunrise and sunset as the forecast file holds them, from the local times a service
// gives.
#include <cstdint>
#include <optional>

#include "providers/forecast_week.h"

// Sets the day's four sun values from local calendar seconds of sunrise and sunset on the day
// that starts at dayStart. A polar day (either time missing or not on that date, sunrise equal
// to sunset, the sunset at the next midnight) gets kUnknownValue for all four and the result
// true.
bool SetSunTimes(std::optional<int64_t> sunrise, std::optional<int64_t> sunset, int64_t dayStart,
                 ForecastDay* day);
