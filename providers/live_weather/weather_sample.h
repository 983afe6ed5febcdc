#pragma once
// One step of a live service's forecast, on the city's local clock. NaN marks a value the
// service left out (null), so that it stays unknown instead of taking a neighbour's value.
#include <cmath>
#include <cstdint>
#include <limits>

inline constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

struct WeatherSample {
    int64_t localTime = 0;            // calendar seconds of the city's local time
    double temperature = kNoValue;    // °C
    double humidity = kNoValue;       // percent
    double cloudCover = kNoValue;     // percent
    double pressure = kNoValue;       // hPa at sea level
    double windSpeed = kNoValue;      // m/s
    double windDirection = kNoValue;  // degrees, where the wind comes from
    double uv = kNoValue;
    int32_t precipitation = 0;  // forecast-file code, 0 unknown
    bool storm = false;
    bool fog = false;
};
