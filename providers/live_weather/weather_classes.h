#pragma once
// The forecast file's codes from the live services' measured values.
#include <cstdint>

// Half away from zero; an unknown (NaN) or absurd value gives kUnknownValue.
int32_t RoundedValue(double value);
// Cloud code from a mean cover in percent: < 20 → 1, < 50 → 2, < 80 → 3, else 4.
int32_t CloudClass(double coverPercent);
// Precipitation code of a WMO weather code (0 for a code outside the table).
int32_t WmoPrecipitation(int code);
// Precipitation codes ordered by strength: 1 < 2 < 4 < 3 < 5 (rain outweighs light snow).
int PrecipitationStrength(int32_t precipitation);
// Wind code of a direction in degrees (the wind's origin) by 16 sectors of 22.5°, centred on
// north; calm (1) below 0.5 m/s. Unknown direction: 0; unknown speed: the sector alone.
int32_t WindDirectionCode(double degrees, double speed);
// Millimetres of mercury of a pressure in hectopascals, rounded.
int32_t PressureMmHg(double hectopascals);
