#pragma once
// The consistency check of a filled week: each service tests the values against its own limits
// and the failures become one error text of tokens ("->ERROR_CFS_TEMP" ...), one token per
// failing day or period.
#include <string>

#include "providers/forecast_week.h"

struct ValueRange {
    int32_t low = 0;
    int32_t high = 0;
    bool Contains(int32_t value) const { return value >= low && value <= high; }
};

// Which tests a service applies. Day masks: bit d set = day d is tested.
struct ConsistencyRules {
    unsigned sunriseDays = 0;
    unsigned periodDays = 0;
    bool temp = false;
    bool humidity = false;
    unsigned humidityDays = 0x7F;  // within periodDays
    ValueRange humidityRange{10, 100};
    bool uv = false;
    ValueRange uvRange{0, 10};
    bool pressure = false;
    bool windSpeed = false;
    bool windDir = false;
    bool clouds = false;
    bool precipitation = false;
};

// The rules of each service.
extern const ConsistencyRules kAccuWeatherRules;
extern const ConsistencyRules kIntellicastRules;
extern const ConsistencyRules kMeteoNovaRules;
extern const ConsistencyRules kGisMeteoRules;
extern const ConsistencyRules kGisMeteoWapRules;
extern const ConsistencyRules kWetterComRules;
extern const ConsistencyRules kOpenMeteoRules;
extern const ConsistencyRules kMetNorwayRules;

// Walks the week day by day (the sunrise and sunset test, then each period's tests in a fixed
// order) and returns the concatenated tokens; empty when every test passed.
std::string ConsistencyErrors(const ForecastWeek& week, const ConsistencyRules& rules);
