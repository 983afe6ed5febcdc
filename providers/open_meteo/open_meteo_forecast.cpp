/*
 * Builds the Open-Meteo forecast address and reads its answer. Hourly arrays are read side by side
 * by index, each time becoming UTC through the answer's utc_offset_seconds and then the city's
 * clock. FillPeriods places the samples in the week. Each daily date is matched to a week day, and
 * that day's sunrise and sunset are stored through SetSunTimes.
 */
#include "providers/open_meteo/open_meteo_forecast.h"

#include <cmath>
#include <vector>

#include "common/url.h"
#include "platform/core/system_time.h"
#include "providers/live_weather/json_values.h"
#include "providers/live_weather/period_windows.h"
#include "providers/live_weather/sun_times.h"
#include "providers/live_weather/weather_classes.h"

namespace {

constexpr int64_t kDay = 86400;

std::string DateText(int64_t calendarSeconds) {
    const SystemTime t = SecondsToSystemTime(calendarSeconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", t.year, t.month, t.day);
    return text;
}

// UTC seconds of one element of a time array: text in the answer's fixed offset, or (when the
// answer was asked for in Unix time) a number.
std::optional<int64_t> StepUtc(const Json& value, std::optional<double> fixedOffset) {
    // An integer is taken as Unix seconds already in UTC.
    if (value.is_number_integer()) return value.get<int64_t>();
    const auto calendar = ParseCalendarTime(JsonString(value));
    // Real offsets lie within a day; anything else (or not a number) cannot be converted.
    if (!calendar || !fixedOffset || !(std::abs(*fixedOffset) <= 86400.0)) return std::nullopt;
    return *calendar - static_cast<int64_t>(*fixedOffset);
}

double NumberAt(const Json& series, size_t i) {
    return JsonNumber(Element(series, i)).value_or(kNoValue);
}

void ReadWeatherCode(const Json& value, WeatherSample* s) {
    const auto code = JsonNumber(value);
    // Only whole codes from 0 to 99 are used; others leave the sample's weather fields untouched.
    if (!code || *code < 0 || *code > 99 || *code != static_cast<int>(*code)) return;
    const int c = static_cast<int>(*code);
    s->precipitation = WmoPrecipitation(c);
    // WMO codes 95 to 99 are thunderstorms, and 45 and 48 are fog.
    s->storm = c >= 95;
    s->fog = c == 45 || c == 48;
}

}  // namespace

std::string OpenMeteoForecastUrl(const std::string& site, const PlaceId& place, int64_t firstDay) {
    std::string url = site + "/v1/forecast?latitude=" + FourDecimals(place.latitude) +
                      "&longitude=" + FourDecimals(place.longitude);
    if (place.elevation) url += "&elevation=" + std::to_string(*place.elevation);
    url +=
        "&hourly=temperature_2m,relative_humidity_2m,weather_code,cloud_cover,pressure_msl,"
        "wind_speed_10m,wind_direction_10m,uv_index&daily=sunrise,sunset&wind_speed_unit=ms"
        "&timezone=" +
        UrlEncode(place.zone) + "&start_date=" + DateText(firstDay) +
        "&end_date=" + DateText(firstDay + 7 * kDay);
    return url;
}

LiveWeek ParseOpenMeteoForecast(std::string_view answer, int64_t firstDay,
                                const ZoneClock& cityClock) {
    LiveWeek result;
    const Json json = ParseJson(answer);
    // Unparsable JSON gives the empty default week with no polar bits.
    if (json.is_discarded()) return result;
    const auto fixedOffset = JsonNumber(Member(json, "utc_offset_seconds"));

    const Json& hourly = Member(json, "hourly");
    const Json& times = Member(hourly, "time");
    const Json& temperature = Member(hourly, "temperature_2m");
    const Json& humidity = Member(hourly, "relative_humidity_2m");
    const Json& code = Member(hourly, "weather_code");
    const Json& cover = Member(hourly, "cloud_cover");
    const Json& pressure = Member(hourly, "pressure_msl");
    const Json& speed = Member(hourly, "wind_speed_10m");
    const Json& direction = Member(hourly, "wind_direction_10m");
    const Json& uv = Member(hourly, "uv_index");
    std::vector<WeatherSample> samples;
    if (times.is_array()) {
        samples.reserve(times.size());
        for (size_t i = 0; i < times.size(); ++i) {
            const auto utc = StepUtc(times[i], fixedOffset);
            // A skipped time also skips index i in every other array, so the values stay matched
            // to their times.
            if (!utc) continue;
            WeatherSample s;
            s.localTime = cityClock.ToLocal(*utc);
            s.temperature = NumberAt(temperature, i);
            s.humidity = NumberAt(humidity, i);
            s.cloudCover = NumberAt(cover, i);
            s.pressure = NumberAt(pressure, i);
            s.windSpeed = NumberAt(speed, i);
            s.windDirection = NumberAt(direction, i);
            s.uv = NumberAt(uv, i);
            ReadWeatherCode(Element(code, i), &s);
            samples.push_back(s);
        }
    }
    FillPeriods(samples, firstDay, InstantRule::Exact, &result.week);

    const Json& daily = Member(json, "daily");
    const Json& days = Member(daily, "time");
    const Json& sunrise = Member(daily, "sunrise");
    const Json& sunset = Member(daily, "sunset");
    if (!days.is_array()) return result;
    for (size_t i = 0; i < days.size(); ++i) {
        const auto date = ParseCalendarTime(JsonString(days[i]));
        // Dates before firstDay or not a whole number of days from it are ignored; so is any date
        // past day 6, on the next line.
        if (!date || *date < firstDay || (*date - firstDay) % kDay != 0) continue;
        const int64_t d = (*date - firstDay) / kDay;
        if (d >= 7) continue;
        // null is the service's word for "no sunrise (or sunset) that day"; anything else that
        // is no time leaves the day unknown, and checked.
        bool readable = true;
        const auto local = [&](const Json& series) -> std::optional<int64_t> {
            const Json& value = Element(series, i);
            if (value.is_null()) return std::nullopt;
            const auto utc = StepUtc(value, fixedOffset);
            if (!utc) {
                readable = false;
                return std::nullopt;
            }
            return cityClock.ToLocal(*utc);
        };
        const auto rise = local(sunrise), set = local(sunset);
        // The parsed date itself is the day's start in calendar seconds, and only a day with every
        // present time readable is stored.
        if (readable && SetSunTimes(rise, set, *date, &result.week.days[d]))
            result.polarDays |= 1u << d;
    }
    return result;
}
