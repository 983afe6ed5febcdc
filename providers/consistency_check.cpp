/*
 * Holds each service's consistency rules and checks a parsed week against them. The rules are
 * built at compile time from PeriodRules, which turns on the temperature, wind and sky checks,
 * with additions for each service; bit d of a day mask selects day d. ConsistencyErrors walks the
 * days, tests sunrise and sunset on the days in sunriseDays and every period's values on the days
 * in periodDays, and appends one error tag per failed test, so an empty string means the week
 * passed.
 */
#include "providers/consistency_check.h"

namespace {

// Seven bits, one for each of days 0 to 6.
constexpr unsigned kAllDays = 0x7F;

constexpr ConsistencyRules PeriodRules(unsigned sunriseDays, unsigned periodDays) {
    ConsistencyRules rules;
    rules.sunriseDays = sunriseDays;
    rules.periodDays = periodDays;
    rules.temp = rules.windSpeed = rules.windDir = rules.clouds = rules.precipitation = true;
    return rules;
}

constexpr ConsistencyRules AccuWeather() {
    ConsistencyRules r = PeriodRules(kAllDays, kAllDays);
    r.humidity = true;
    r.humidityDays = 0x1F;  // the hourly pages give humidity for days 0 to 4 only
    r.uv = true;
    r.uvRange = {0, 10};
    return r;
}

constexpr ConsistencyRules Intellicast() {
    ConsistencyRules r = PeriodRules(kAllDays, kAllDays);
    r.humidity = true;
    r.uv = true;
    r.uvRange = {0, 11};
    return r;
}

constexpr ConsistencyRules MeteoNova() {
    // Sun times are checked on day 0 only, and period values on days 1 to 6 only: 0x7F & ~0x01 is
    // 0x7E.
    ConsistencyRules r = PeriodRules(0x01, kAllDays & ~0x01u);
    r.humidity = r.pressure = true;
    return r;
}

constexpr ConsistencyRules GisMeteo() {
    ConsistencyRules r = PeriodRules(0x01, kAllDays);
    r.humidity = r.pressure = true;
    r.humidityRange = {5, 100};
    return r;
}

constexpr ConsistencyRules GisMeteoWap() {
    ConsistencyRules r = PeriodRules(0, kAllDays);
    r.humidity = r.pressure = true;
    return r;
}

// The live services give every value for every day; a polar day's sun is left out by the
// provider (see CWeatherProvider::uncheckedSunDays).
constexpr ConsistencyRules LiveService(bool uv) {
    ConsistencyRules r = PeriodRules(kAllDays, kAllDays);
    r.humidity = r.pressure = true;
    r.humidityRange = {0, 100};
    r.uv = uv;
    r.uvRange = {0, 20};
    return r;
}

bool OutOf(int32_t value, int32_t low, int32_t high) {
    return value < low || value > high;
}

}  // namespace

constinit const ConsistencyRules kAccuWeatherRules = AccuWeather();
constinit const ConsistencyRules kIntellicastRules = Intellicast();
constinit const ConsistencyRules kMeteoNovaRules = MeteoNova();
constinit const ConsistencyRules kGisMeteoRules = GisMeteo();
constinit const ConsistencyRules kGisMeteoWapRules = GisMeteoWap();
// These rules check no sun times and none of humidity, UV or pressure.
constinit const ConsistencyRules kWetterComRules = PeriodRules(0, kAllDays);
constinit const ConsistencyRules kOpenMeteoRules = LiveService(true);
constinit const ConsistencyRules kMetNorwayRules = LiveService(false);  // no UV in its answer

std::string ConsistencyErrors(const ForecastWeek& week, const ConsistencyRules& rules) {
    std::string errors;
    for (unsigned d = 0; d < week.days.size(); ++d) {
        const ForecastDay& day = week.days[d];
        const unsigned bit = 1u << d;
        if (rules.sunriseDays & bit) {
            if (OutOf(day.sunriseMinute, 0, 59) || OutOf(day.sunriseHour, 0, 23) ||
                OutOf(day.sunsetMinute, 0, 59) || OutOf(day.sunsetHour, 0, 23) ||
                (day.sunriseHour == day.sunsetHour && day.sunriseMinute == day.sunsetMinute))
                errors += "->ERROR_CFS_SUNRISESET";
        }
        if (!(rules.periodDays & bit)) continue;
        // Each failed test appends its tag, so several periods failing the same test repeat that
        // tag.
        for (const ForecastPeriod& p : day.periods) {
            if (rules.temp && OutOf(p.tempM, -60, 60)) errors += "->ERROR_CFS_TEMP";
            if (rules.humidity && (rules.humidityDays & bit) &&
                !rules.humidityRange.Contains(p.humidity))
                errors += "->ERROR_CFS_HUMIDITY";
            if (rules.uv && !rules.uvRange.Contains(p.uv)) errors += "->ERROR_CFS_UV";
            if (rules.pressure && OutOf(p.pressure, 10, 800)) errors += "->ERROR_CFS_PRESSURE";
            if (rules.windSpeed && OutOf(p.windSpeed, 0, 50)) errors += "->ERROR_CFS_WINDSPEED";
            // For the direction, cloud and precipitation codes only zero fails; no range is
            // checked.
            if (rules.windDir && p.windDir == 0) errors += "->ERROR_CFS_WINDDIR";
            if (rules.clouds && p.clouds == 0) errors += "->ERROR_CFS_CLOUDS";
            if (rules.precipitation && p.precipitation == 0) errors += "->ERROR_CFS_PRECIPITATION";
        }
    }
    return errors;
}
