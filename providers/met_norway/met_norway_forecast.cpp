/*
 * Builds the MET Norway request addresses and maps its answers onto a ForecastWeek. Each forecast
 * step's UTC time is moved onto the city's clock, its instant values become a WeatherSample, and
 * its symbol name becomes precipitation, storm and fog codes. FillPeriods then groups the samples
 * into the week. Each sun answer's sunrise and sunset are converted the same way and stored on
 * their day through SetSunTimes.
 */
#include "providers/met_norway/met_norway_forecast.h"

#include <cstdio>

#include "platform/core/system_time.h"
#include "providers/live_weather/json_values.h"
#include "providers/live_weather/period_windows.h"
#include "providers/live_weather/sun_times.h"

namespace {

constexpr int64_t kDay = 86400;

std::string DateText(int64_t calendarSeconds) {
    const SystemTime t = SecondsToSystemTime(calendarSeconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", t.year, t.month, t.day);
    return text;
}

std::string OffsetText(int32_t seconds) {
    // Hours and minutes come from the magnitude: -5400 gives "-01:30", and 19800 gives "%2B05:30".
    const int32_t magnitude = seconds < 0 ? -seconds : seconds;
    char text[16];
    // "+" is written encoded: in a query it could be read as a blank.
    std::snprintf(text, sizeof text, "%s%02d:%02d", seconds < 0 ? "-" : "%2B", magnitude / 3600,
                  magnitude % 3600 / 60);
    return text;
}

std::string Coordinates(const PlaceId& place) {
    return "lat=" + FourDecimals(place.latitude) + "&lon=" + FourDecimals(place.longitude);
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The symbol of the shortest period that follows the step.
std::string StepSymbol(const Json& data) {
    // Periods are tried from shortest to longest; the first non-empty symbol_code wins, and an
    // empty result leaves the sample's weather codes unset.
    for (const char* period : {"next_1_hours", "next_6_hours", "next_12_hours"}) {
        const std::string symbol =
            JsonString(Member(Member(Member(data, period), "summary"), "symbol_code"));
        if (!symbol.empty()) return symbol;
    }
    return {};
}

std::optional<int64_t> SunTime(const Json& properties, const char* event,
                               const ZoneClock& cityClock, bool* readable) {
    const Json& time = Member(Member(properties, event), "time");
    // A null time leaves *readable as it is, meaning the event does not happen that day. Only a
    // time that is present but cannot be parsed clears *readable.
    if (time.is_null()) return std::nullopt;  // no such event that day
    const auto utc = ParseUtcTime(JsonString(time));
    if (!utc) {
        *readable = false;
        return std::nullopt;
    }
    return cityClock.ToLocal(*utc);
}

}  // namespace

std::string MetForecastUrl(const std::string& site, const PlaceId& place) {
    std::string url = site + "/weatherapi/locationforecast/2.0/compact?" + Coordinates(place);
    if (place.elevation) url += "&altitude=" + std::to_string(*place.elevation);
    return url;
}

std::string MetSunUrl(const std::string& site, const PlaceId& place, int64_t day,
                      int32_t offsetSeconds) {
    return site + "/weatherapi/sunrise/3.0/sun?" + Coordinates(place) + "&date=" + DateText(day) +
           "&offset=" + OffsetText(offsetSeconds);
}

void ApplyMetSymbol(const std::string& symbol, WeatherSample* sample) {
    std::string name = symbol;
    // Only a suffix shorter than the name is cut, so "_day" on its own stays as it is.
    for (const char* suffix : {"_day", "_night", "_polartwilight"}) {
        const std::string s = suffix;
        if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0)
            name.resize(name.size() - s.size());
    }
    if (name.empty()) return;
    // "light" counts only as a prefix: "lightrainshowers_day" becomes "lightrainshowers", giving
    // precipitation 2.
    const bool light = name.rfind("light", 0) == 0;
    // Snow and sleet are tested before rain, so a name with both counts as snow (4 or 5). A name
    // without either gives 1.
    if (Contains(name, "snow") || Contains(name, "sleet"))
        sample->precipitation = light ? 4 : 5;
    else if (Contains(name, "rain"))
        sample->precipitation = light ? 2 : 3;
    else
        sample->precipitation = 1;
    sample->storm = Contains(name, "thunder");
    // Fog is set only for the exact name "fog"; other fog names still get precipitation 1.
    sample->fog = name == "fog";
}

MetWeek ParseMetNorwayForecast(std::string_view forecast, const std::vector<std::string_view>& sun,
                               int64_t firstDay, const ZoneClock& cityClock) {
    MetWeek result;
    const Json json = ParseJson(forecast);
    const Json& series = Member(Member(json, "properties"), "timeseries");
    std::vector<WeatherSample> samples;
    if (series.is_array()) {
        samples.reserve(series.size());
        for (const Json& step : series) {
            const auto utc = ParseUtcTime(JsonString(Member(step, "time")));
            // A step whose time cannot be read is dropped along with all its values.
            if (!utc) continue;
            const Json& data = Member(step, "data");
            const Json& details = Member(Member(data, "instant"), "details");
            const auto number = [&](const char* key) {
                // A missing or non-numeric detail becomes kNoValue, so a sample can carry only
                // some of its values.
                return JsonNumber(Member(details, key)).value_or(kNoValue);
            };
            WeatherSample s;
            s.localTime = cityClock.ToLocal(*utc);
            s.temperature = number("air_temperature");
            s.humidity = number("relative_humidity");
            s.cloudCover = number("cloud_area_fraction");
            s.pressure = number("air_pressure_at_sea_level");
            s.windSpeed = number("wind_speed");
            s.windDirection = number("wind_from_direction");
            ApplyMetSymbol(StepSymbol(data), &s);
            samples.push_back(s);
        }
    }
    FillPeriods(samples, firstDay, InstantRule::Nearest, &result.week);

    // The loop is bounded by both the sun answers and the week's days. A missing or unparsable
    // answer has no "properties" object and is skipped.
    for (size_t d = 0; d < sun.size() && d < result.week.days.size(); ++d) {
        const Json answer = ParseJson(sun[d]);
        const Json& properties = Member(answer, "properties");
        if (!properties.is_object()) continue;  // no answer: unknown, and checked
        // rise and set share one readable flag, so one unreadable time stops the whole day from
        // being stored.
        bool readable = true;
        const auto rise = SunTime(properties, "sunrise", cityClock, &readable);
        const auto set = SunTime(properties, "sunset", cityClock, &readable);
        const int64_t dayStart = firstDay + static_cast<int64_t>(d) * kDay;
        if (readable && SetSunTimes(rise, set, dayStart, &result.week.days[d]))
            result.polarDays |= 1u << d;
    }
    return result;
}
