/*
 * Sorts a week of local-time steps into seven days of four six-hour windows, then fills each
 * forecast period from its window. Instant values come from one chosen step. Extremes, mean cover
 * and the strongest precipitation come from all the steps in the window. Windows start at 04:00 of
 * day 0, so steps before that, or from 04:00 seven days later on, are dropped.
 */
#include "providers/live_weather/period_windows.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "providers/live_weather/weather_classes.h"

namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;
// Hours after each day's midnight; 25 is 01:00 of the next day, which lies inside the night window
// that runs past midnight.
constexpr int64_t kInstantHours[4] = {7, 13, 19, 25};

struct Window {
    std::vector<const WeatherSample*> steps;
    const WeatherSample* instant = nullptr;
    int64_t instantTime = 0;
};

// A step replaces the period's precipitation only when PrecipitationStrength ranks it stronger; a
// single storm or fog step marks the whole period.
void FillPeriod(const Window& w, ForecastPeriod* p) {
    const WeatherSample* at = w.instant;
    p->tempM = RoundedValue(at ? at->temperature : kNoValue);
    p->humidity = RoundedValue(at ? at->humidity : kNoValue);
    p->pressure = PressureMmHg(at ? at->pressure : kNoValue);
    p->windSpeed = RoundedValue(at ? at->windSpeed : kNoValue);
    p->windDir = at ? WindDirectionCode(at->windDirection, at->windSpeed) : 0;

    double low = kNoValue, high = kNoValue, uv = kNoValue, coverSum = 0;
    int covers = 0;
    for (const WeatherSample* s : w.steps) {
        if (std::isfinite(s->temperature)) {
            low = std::isfinite(low) ? std::min(low, s->temperature) : s->temperature;
            high = std::isfinite(high) ? std::max(high, s->temperature) : s->temperature;
        }
        if (std::isfinite(s->uv)) uv = std::isfinite(uv) ? std::max(uv, s->uv) : s->uv;
        if (std::isfinite(s->cloudCover)) {
            coverSum += s->cloudCover;
            ++covers;
        }
        if (PrecipitationStrength(s->precipitation) > PrecipitationStrength(p->precipitation))
            p->precipitation = s->precipitation;
        if (s->storm) p->stormRain = 1;
        if (s->fog) p->fog = 1;
    }
    p->tempL = RoundedValue(low);
    p->tempH = RoundedValue(high);
    p->uv = RoundedValue(uv);
    // The mean covers only the steps with a known cover; with none, the cloud code is 0.
    p->clouds = covers ? CloudClass(coverSum / covers) : 0;
    // Rain or snow does not fall from a clear sky.
    if (PrecipitationStrength(p->precipitation) >= 2) p->clouds = std::max(p->clouds, 3);
}

}  // namespace

void FillPeriods(const std::vector<WeatherSample>& samples, int64_t firstDay, InstantRule rule,
                 ForecastWeek* week) {
    std::array<std::array<Window, 4>, 7> windows;
    for (size_t d = 0; d < windows.size(); ++d)
        for (size_t p = 0; p < 4; ++p)
            windows[d][p].instantTime =
                firstDay + static_cast<int64_t>(d) * kDay + kInstantHours[p] * kHour;

    for (const WeatherSample& s : samples) {
        // Counted from 04:00 of day 0, each day's four windows are consecutive six hours.
        const int64_t shifted = s.localTime - firstDay - 4 * kHour;
        if (shifted < 0 || shifted >= 7 * kDay) continue;
        // Example: a step at 17:00 of day 1 gives shifted = 1 day + 13 h, so day 1 and window 13 /
        // 6 = 2, the evening; a step at 02:00 of day 2 gives 1 day + 22 h, window 3, the night of
        // day 1.
        Window& w = windows[shifted / kDay][(shifted % kDay) / (6 * kHour)];
        w.steps.push_back(&s);
        // A step exactly at the instant wins and keeps its place against later steps; in Nearest
        // mode a closer step replaces the choice, and of two equally close steps the earlier one
        // is kept.
        if (s.localTime == w.instantTime) {
            if (!w.instant || w.instant->localTime != w.instantTime) w.instant = &s;
        } else if (rule == InstantRule::Nearest) {
            const auto distance = [&](const WeatherSample* x) {
                return std::llabs(x->localTime - w.instantTime);
            };
            if (!w.instant || distance(&s) < distance(w.instant) ||
                (distance(&s) == distance(w.instant) && s.localTime < w.instant->localTime))
                w.instant = &s;
        }
    }
    for (size_t d = 0; d < windows.size(); ++d)
        for (size_t p = 0; p < 4; ++p) FillPeriod(windows[d][p], &week->days[d].periods[p]);
}
