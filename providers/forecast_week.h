#pragma once
// The week of forecast records that every service parser fills and the forecast file receives.
// Plain 32-bit integers; kUnknownValue marks a value the service did not give.
#include <array>
#include <cstdint>

inline constexpr int32_t kUnknownValue = -666;

// One quarter of a day.
struct ForecastPeriod {
    int32_t tempM = kUnknownValue;  // whole degrees Celsius
    int32_t tempL = kUnknownValue;
    int32_t tempH = kUnknownValue;
    int32_t clouds = 0;         // 1 clear .. 4 overcast, 0 not set
    int32_t precipitation = 0;  // 1 none, 2 light rain, 3 rain, 4 light snow, 5 snow, 0 not set
    int32_t pressure = kUnknownValue;
    int32_t humidity = kUnknownValue;  // percent
    int32_t uv = kUnknownValue;
    int32_t windDir = 0;                // code of WindDirectionCode, 0 not set
    int32_t windSpeed = kUnknownValue;  // metres per second
    int32_t stormRain = 0;
    int32_t stormSnow = 0;
    int32_t fog = 0;
};

struct ForecastDay {
    int32_t sunriseHour = kUnknownValue;
    int32_t sunriseMinute = kUnknownValue;
    int32_t sunsetHour = kUnknownValue;
    int32_t sunsetMinute = kUnknownValue;
    int32_t waterTemp = kUnknownValue;
    std::array<ForecastPeriod, 4> periods{};  // morning, noon, evening, night
};

// Day 0 is today (the computer's local date).
struct ForecastWeek {
    std::array<ForecastDay, 7> days{};
};

// True when at least one value of the week came from the service. A week without any (an error
// page, a captcha, a changed site) must never replace a stored forecast.
inline bool WeekHasKnownValue(const ForecastWeek& week) {
    for (const ForecastDay& day : week.days) {
        if (day.sunriseHour != kUnknownValue || day.sunriseMinute != kUnknownValue ||
            day.sunsetHour != kUnknownValue || day.sunsetMinute != kUnknownValue ||
            day.waterTemp != kUnknownValue)
            return true;
        for (const ForecastPeriod& p : day.periods) {
            if (p.tempM != kUnknownValue || p.tempL != kUnknownValue || p.tempH != kUnknownValue ||
                p.clouds != 0 || p.precipitation != 0 || p.pressure != kUnknownValue ||
                p.humidity != kUnknownValue || p.uv != kUnknownValue || p.windDir != 0 ||
                p.windSpeed != kUnknownValue || p.stormRain != 0 || p.stormSnow != 0 || p.fog != 0)
                return true;
        }
    }
    return false;
}
