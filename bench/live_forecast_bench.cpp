// Mapping a live service's answer onto the week: the Open-Meteo answer of 16 days of hourly
// values (the longest the service gives), parsed from its JSON text. Target: under 2 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "providers/open_meteo/open_meteo_forecast.h"

namespace {

// Builds the text of a full answer: 384 hourly timestamps, eight hourly series of 384 values each,
// then 16 daily dates with sunrise and sunset times. Each item after the first starts with a
// comma.
std::string SixteenDayAnswer() {
    const char* series[] = {
        "temperature_2m", "relative_humidity_2m", "weather_code",       "cloud_cover",
        "pressure_msl",   "wind_speed_10m",       "wind_direction_10m", "uv_index"};
    std::string text = R"({"latitude":52.52,"longitude":13.42,"utc_offset_seconds":3600,)"
                       R"("timezone":"Europe/Berlin","hourly":{"time":[)";
    // 64 bytes comfortably hold the longest item, a comma plus an 18-character quoted timestamp.
    char item[64];
    for (int h = 0; h < 16 * 24; ++h) {
        // Day of month is 14 + h/24 and the hour is h % 24. For example, h = 50 gives day 16, hour
        // 02. Since h/24 only runs from 0 to 15, the % 18 never wraps.
        std::snprintf(item, sizeof item, "%s\"2026-12-%02dT%02d:00\"", h ? "," : "",
                      14 + h / 24 % 18, h % 24);
        text += item;
    }
    text += "]";
    for (int s = 0; s < 8; ++s) {
        text += std::string(",\"") + series[s] + "\":[";
        for (int h = 0; h < 16 * 24; ++h) {
            std::snprintf(item, sizeof item, "%s%.1f", h ? "," : "",
                          s == 2 ? (h * 7 % 4) * 20.0 : 10 + 8 * std::sin(h * 0.3 + s));
            text += item;
        }
        text += "]";
    }
    text += R"(},"daily":{"time":[)";
    for (int d = 0; d < 16; ++d) {
        std::snprintf(item, sizeof item, "%s\"2026-12-%02d\"", d ? "," : "", 14 + d);
        text += item;
    }
    text += R"(],"sunrise":[)";
    for (int d = 0; d < 16; ++d) {
        // The minute is "1" followed by d % 10, so sunrise minutes run from 10 to 19 and repeat
        // after ten days; sunsets do the same with 50 to 59.
        std::snprintf(item, sizeof item, "%s\"2026-12-%02dT08:1%d\"", d ? "," : "", 14 + d, d % 10);
        text += item;
    }
    text += R"(],"sunset":[)";
    for (int d = 0; d < 16; ++d) {
        std::snprintf(item, sizeof item, "%s\"2026-12-%02dT15:5%d\"", d ? "," : "", 14 + d, d % 10);
        text += item;
    }
    return text + "]}}";
}

void BM_OpenMeteoSixteenDayAnswer(benchmark::State& state) {
    // The answer is built once, outside the loop, so that only parsing is timed.
    const std::string answer = SixteenDayAnswer();
    const int64_t firstDay = *ParseCalendarTime("2026-12-14");
    // Built from the single pair {0, 3600}; the 3600 matches the answer's utc_offset_seconds.
    const ZoneClock berlin({{0, 3600}});
    for (auto _ : state) {
        LiveWeek live = ParseOpenMeteoForecast(answer, firstDay, berlin);
        // Keeps the parse result alive so the compiler cannot drop the call.
        benchmark::DoNotOptimize(live);
    }
    // Bytes processed equal iterations × answer length, so the report gives parsing throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * answer.size()));
}
BENCHMARK(BM_OpenMeteoSixteenDayAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace
