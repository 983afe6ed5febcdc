#pragma once
// A demo city for pictures and whole-program tests: one weather for every period of the week,
// written as a real forecast file and a real city in the settings store of the current user
// (XDG folders), so that the program shows it at its next start.
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "providers/forecast_week.h"

struct DemoWeather {
    std::string name;  // "clear", "partly-cloudy", "rain", "snow", "storm"
    int clouds = 1;
    int precipitation = 1;
    int stormRain = 0;
    int temperature = 20;  // degrees Celsius
};

// The weathers the tool knows.
const std::vector<DemoWeather>& DemoWeathers();
// The weather of that name; null when unknown.
const DemoWeather* FindDemoWeather(const std::string& name);

// Seven days of that weather in every period, with sunrise 6:30 and sunset 19:45.
ForecastWeek MakeDemoWeek(const DemoWeather& weather);

inline constexpr const char* kDemoCity = "Demo City";
inline constexpr const char* kDemoProvider = "AccuWeather";

// Writes the week into the user's forecast file for kDemoCity (day 0 = the clock's date) and
// makes it the current city: LocationName, the city key with ProviderName and no plug-in (so
// nothing refreshes it), no automatic updates, the period of the current hour shown first
// (DoTnext 0). False when the forecast file could not be written.
bool WriteDemoCity(const DemoWeather& weather, const Clock& clock = SystemClock());
