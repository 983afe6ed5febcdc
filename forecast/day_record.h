#pragma once
// The in-memory forecast of one location: seven day records (today and the six days after),
// each with four period records. Filled from the forecast file by LoadForecast
// (forecast_model.h); read by the scene, the panels and the extended information screen.
#include <array>
#include <cstdint>
#include <memory>

// Marks an unknown value, in the file and in memory.
inline constexpr int32_t kUnknownForecastValue = -666;

// The weather of one period, in display units (degrees Celsius, mm of mercury and m/s with SI
// units; degrees Fahrenheit, inches of mercury and mph with US units).
struct PeriodValues {
    int32_t tempM = kUnknownForecastValue;  // temperature of the period
    int32_t tempL = kUnknownForecastValue;  // low
    int32_t tempH = kUnknownForecastValue;  // high
    int32_t pressure = kUnknownForecastValue;
    int32_t humidity = kUnknownForecastValue;  // percent
    int32_t uv = kUnknownForecastValue;        // UV index
    int32_t windSpeed = kUnknownForecastValue;
    int32_t stormRain = 0;      // 1: thunderstorm with rain
    int32_t stormSnow = 0;      // 1: snowstorm
    int32_t fog = 0;            // 1: fog
    int32_t clouds = 0;         // 1 fair, 2 partly cloudy, 3 cloudy, 4 overcast; 0 unknown
    int32_t precipitation = 0;  // 1 none, 2 light rain, 3 rain, 4 light snow, 5 heavy snow; 0
    int32_t windDir = 0;        // 1 calm, 2 N .. 17 ESE (as in the file); 0 unknown
};

// The scene's own per-period animation state; defined by the scene.
struct ScenePeriodState;

struct PeriodRecord {
    int dayIndex = 0;   // the day record this period belongs to (0..6)
    int kind = 0;       // model period 0..3, the row of the scene; see PeriodLabelIndex
    int32_t valid = 0;  // 1: the period has a usable forecast
    PeriodValues values;
    // Left alone by the forecast model: loading and clearing touch only the fields above.
    std::shared_ptr<ScenePeriodState> scene;
};

struct DayRecord {
    int dayIndex = 0;  // 0 = today; fixed when the record is made
    int32_t sunriseHour = kUnknownForecastValue;
    int32_t sunriseMinute = kUnknownForecastValue;
    int32_t sunsetHour = kUnknownForecastValue;
    int32_t sunsetMinute = kUnknownForecastValue;
    // Lit share of the moon in percent: positive while waxing, negative while waning.
    int32_t moonPercentage = kUnknownForecastValue;
    int32_t moonAge = kUnknownForecastValue;    // days since new moon, 0..27
    int32_t waterTemp = kUnknownForecastValue;  // display unit
    std::array<PeriodRecord, 4> periods;        // in model order
};

using WeekRecords = std::array<DayRecord, 7>;
