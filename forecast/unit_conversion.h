#pragma once
// Conversions from the forecast file's SI units to US display units. Results are rounded by
// adding 0.5 and truncating toward zero; an unknown value (-666) stays unknown.
#include <cstdint>

int32_t CelsiusToFahrenheit(int32_t celsius);           // (v * 9 + 160) / 5 + 0.5
int32_t MetresPerSecondToMph(int32_t metresPerSecond);  // v * 3600 / 1609 + 0.5
int32_t MmToInchesOfMercury(int32_t millimetres);       // v * 0.0394f + 0.5, whole inches
