// The MET Norway answers mapped onto the week: the input is the forecast answer and, after a
// 0 byte, one sun answer. Whatever they hold, every code stays in the forecast file's domain.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "providers/met_norway/met_norway_forecast.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ZoneClock oslo({{0, 3600}, {1792890000, 7200}});
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string_view forecast = input.substr(0, split);
    const std::string_view sun = split == std::string_view::npos ? "" : input.substr(split + 1);
    const MetWeek met = ParseMetNorwayForecast(forecast, {sun, sun}, 1797206400, oslo);
    for (const ForecastDay& day : met.week.days) {
        if (day.sunsetHour != kUnknownValue && (day.sunsetHour < 0 || day.sunsetHour > 23))
            std::abort();
        for (const ForecastPeriod& p : day.periods)
            if (p.clouds < 0 || p.clouds > 4 || p.precipitation < 0 || p.precipitation > 5 ||
                p.windDir < 0 || p.windDir > 17 || p.uv != kUnknownValue)
                std::abort();
    }
    return 0;
}
