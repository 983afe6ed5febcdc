#pragma once
// Merges a provider's week into the forecast file of the user's data folder; day 0 is the date
// of today.
#include <string>

#include "platform/core/system_time.h"
#include "providers/forecast_week.h"

// False when nothing was written (empty names, a file that cannot be read or created).
bool MergeIntoForecastFile(const std::string& providerName, const std::string& cityName,
                           const ForecastWeek& week, const SystemTime& today);
