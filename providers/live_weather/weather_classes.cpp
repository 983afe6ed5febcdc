/*
 * Maps measured values to the forecast file's codes: rounded integers, cloud and precipitation
 * classes, wind sectors and pressure in millimetres of mercury; a missing value gives 0 or
 * kUnknownValue.
 */
#include "providers/live_weather/weather_classes.h"

#include <cmath>

#include "providers/forecast_week.h"

int32_t RoundedValue(double value) {
    if (!std::isfinite(value) || std::fabs(value) > 100000) return kUnknownValue;
    return static_cast<int32_t>(std::round(value));
}

int32_t CloudClass(double cover) {
    if (!std::isfinite(cover)) return 0;
    if (cover < 20) return 1;
    if (cover < 50) return 2;
    if (cover < 80) return 3;
    return 4;
}

int32_t WmoPrecipitation(int code) {
    switch (code) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 45:
        case 48:
            return 1;
        case 51:
        case 53:
        case 55:
        case 56:
        case 57:
        case 61:
        case 66:
        case 80:
            return 2;
        case 63:
        case 65:
        case 67:
        case 81:
        case 82:
        case 95:
        case 96:
        case 99:
            return 3;
        case 71:
        case 77:
        case 85:
            return 4;
        case 73:
        case 75:
        case 86:
            return 5;
        default:
            return 0;
    }
}

int PrecipitationStrength(int32_t precipitation) {
    // Indexed by precipitation code, so code 3 ranks above code 4; codes outside 0..5 rank as 0.
    static constexpr int kStrength[] = {0, 1, 2, 4, 3, 5};
    return precipitation >= 0 && precipitation <= 5 ? kStrength[precipitation] : 0;
}

int32_t WindDirectionCode(double degrees, double speed) {
    if (std::isfinite(speed) && speed < 0.5) return 1;
    if (!std::isfinite(degrees)) return 0;
    // N, NNE, NE, ENE, E, ESE, SE, SSE, S, SSW, SW, WSW, W, WNW, NW, NNW
    static constexpr int32_t kCodes[16] = {2, 12, 3, 13, 4, 17, 5, 15, 6, 16, 7, 14, 8, 10, 9, 11};
    // The 11.25° shift centres sector 0 on north: 200° gives 211.25 / 22.5 = 9.4, index 9, SSW.
    // fmod keeps a negative sign, hence the correction below, so -30° gives 341.25, index 15, NNW.
    double turned = std::fmod(degrees + 11.25, 360.0);
    if (turned < 0) turned += 360.0;
    return kCodes[static_cast<int>(turned / 22.5) % 16];
}

int32_t PressureMmHg(double hectopascals) {
    // Example: 1013.25 hPa gives 760.0 mmHg, which rounds to 760.
    return RoundedValue(hectopascals * 0.750062);
}
