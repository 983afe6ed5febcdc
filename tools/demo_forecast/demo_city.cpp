/*
 * Turns one named weather into a full demo forecast week and installs it as the current city.
 * DemoWeathers() holds the fixed table and FindDemoWeather() looks a name up in it. MakeDemoWeek()
 * copies one entry into every period of every day. WriteDemoCity() writes the settings values and
 * then the forecast file, whose result it returns.
 */
#include "tools/demo_forecast/demo_city.h"

#include "common/registry.h"
#include "forecast/forecast_writer.h"

const std::vector<DemoWeather>& DemoWeathers() {
    // The fields are name, clouds, precipitation, stormRain and temperature, in that order. The
    // static is built once, so the pointers that FindDemoWeather returns stay valid for the rest
    // of the program.
    static const std::vector<DemoWeather> weathers = {
        {"clear", 1, 1, 0, 24},      {"partly-cloudy", 2, 1, 0, 19}, {"cloudy", 3, 1, 0, 15},
        {"overcast", 4, 1, 0, 12},   {"rain", 4, 3, 0, 11},          {"snow", 2, 4, 0, -6},
        {"heavy-snow", 4, 5, 0, -9}, {"storm", 4, 3, 1, 17},
    };
    return weathers;
}

const DemoWeather* FindDemoWeather(const std::string& name) {
    for (const DemoWeather& w : DemoWeathers())
        if (w.name == name) return &w;
    return nullptr;
}

ForecastWeek MakeDemoWeek(const DemoWeather& weather) {
    ForecastWeek week;
    for (ForecastDay& day : week.days) {
        day.sunriseHour = 6;
        day.sunriseMinute = 30;
        day.sunsetHour = 19;
        day.sunsetMinute = 45;
        // Water is 4 degrees below the air, or 2 when the air is 0 or below: "clear" at 24 gives
        // 22, and "snow" at -6 gives 2.
        day.waterTemp = weather.temperature > 0 ? weather.temperature - 4 : 2;
        // The first period gets the temperature minus 3, and each later period 2 more; at 24 the
        // first three are 21, 23 and 25.
        int offset = -3;
        for (ForecastPeriod& period : day.periods) {
            period.tempM = weather.temperature + offset;
            period.tempL = weather.temperature - 4;
            period.tempH = weather.temperature + 3;
            period.clouds = weather.clouds;
            period.precipitation = weather.precipitation;
            period.stormRain = weather.stormRain;
            period.pressure = 752;
            // Humidity and UV follow the weather's levels: precipitation above 1 gives 91,
            // otherwise 58; clouds of 2 or less give UV 5, otherwise 1.
            period.humidity = weather.precipitation > 1 ? 91 : 58;
            period.uv = weather.clouds <= 2 ? 5 : 1;
            period.windDir = 5;
            period.windSpeed = weather.stormRain ? 14 : 3;
            offset += 2;
        }
    }
    return week;
}

bool WriteDemoCity(const DemoWeather& weather, const Clock& clock) {
    const std::string cityKey = std::string(kLocationsKey) + kDemoCity;
    RegWriteString(HKEY_CURRENT_USER, kProductKey, "LocationName", kDemoCity);
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, "AutoUpdating", 0);
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, "CheckForUpdates", 0);
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, "DoTnext", 0);
    RegWriteString(HKEY_CURRENT_USER, cityKey, "ProviderName", kDemoProvider);
    RegWriteString(HKEY_CURRENT_USER, cityKey, "LocationID", "demo");
    RegWriteDword(HKEY_CURRENT_USER, cityKey, "bAutoUpdate", 0);
    return WriteForecastWeek(kDemoProvider, kDemoCity, MakeDemoWeek(weather), clock);
}
