// The Open-Meteo forecast answer mapped onto the week. Whatever the answer, every code stays in
// the forecast file's domain (or unknown).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "providers/open_meteo/open_meteo_forecast.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ZoneClock berlin({{0, 3600}, {1792890000, 7200}});
    const LiveWeek live =
        ParseOpenMeteoForecast(std::string_view(reinterpret_cast<const char*>(data), size),
                               1797206400 /* 2026-12-14 */, berlin);
    for (const ForecastDay& day : live.week.days) {
        if (day.sunriseHour != kUnknownValue && (day.sunriseHour < 0 || day.sunriseHour > 23))
            std::abort();
        for (const ForecastPeriod& p : day.periods)
            if (p.clouds < 0 || p.clouds > 4 || p.precipitation < 0 || p.precipitation > 5 ||
                p.windDir < 0 || p.windDir > 17 || p.fog > 1 || p.stormRain > 1)
                std::abort();
    }
    return 0;
}
