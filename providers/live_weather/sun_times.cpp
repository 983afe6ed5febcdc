/*
 * Turns a service's local sunrise and sunset into hours and minutes of the day, and marks all four
 * values unknown when either time is absent, falls outside that date or equals the other.
 */
#include "providers/live_weather/sun_times.h"

namespace {
constexpr int64_t kDay = 86400;

bool OnTheDay(std::optional<int64_t> time, int64_t dayStart) {
    return time && *time >= dayStart && *time < dayStart + kDay;
}
}  // namespace

bool SetSunTimes(std::optional<int64_t> sunrise, std::optional<int64_t> sunset, int64_t dayStart,
                 ForecastDay* day) {
    if (!OnTheDay(sunrise, dayStart) || !OnTheDay(sunset, dayStart) || *sunrise == *sunset) {
        day->sunriseHour = day->sunriseMinute = kUnknownValue;
        day->sunsetHour = day->sunsetMinute = kUnknownValue;
        return true;
    }
    const int64_t rise = *sunrise - dayStart, set = *sunset - dayStart;
    // Seconds are cut off, not rounded: 23020 s after midnight gives 6:23.
    day->sunriseHour = static_cast<int32_t>(rise / 3600);
    day->sunriseMinute = static_cast<int32_t>(rise % 3600 / 60);
    day->sunsetHour = static_cast<int32_t>(set / 3600);
    day->sunsetMinute = static_cast<int32_t>(set % 3600 / 60);
    return false;
}
