#pragma once
// Names of the forecast file's elements below the city: one element per calendar date, four
// period elements in it, and their attributes in the order they are written.
#include <array>
#include <string>
#include <string_view>

#include "platform/core/system_time.h"

// "day_" + day + "." + month + "." + four-digit year, no leading zeros: "day_6.3.2026".
std::string DateElementName(const SystemTime& date);
// The date a date element's name stands for, read strictly: "day_" + day + "." + month + "." +
// four-digit year, digits only, a real calendar date (the time of day zero). False for any other
// name.
bool ParseDateElementName(std::string_view name, SystemTime* date);
// "dot0" (morning), "dot1" (noon), "dot2" (evening), "dot3" (night).
std::string PeriodElementName(int period);

inline constexpr std::array<const char*, 5> kDateAttributes = {
    "sunriseHour", "sunriseMinute", "sunsetHour", "sunsetMinute", "waterTemp"};
inline constexpr std::array<const char*, 13> kPeriodAttributes = {
    "tempM",    "tempL",     "tempH",   "clouds",    "precipitation", "pressure", "uv",
    "humidity", "windSpeed", "windDir", "stormRain", "stormSnow",     "fog"};
