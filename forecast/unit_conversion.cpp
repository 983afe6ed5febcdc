/*
 * Converts SI forecast values to US units in double arithmetic, passing -666 through unchanged.
 */
#include "forecast/unit_conversion.h"

#include <cmath>
#include <limits>

#include "forecast/day_record.h"

namespace {

int32_t Truncated(double value) {
    const double t = std::trunc(value);
    // Clamps out-of-range results, since casting such a double to int32_t is undefined.
    if (t >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (t <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}

}  // namespace

int32_t CelsiusToFahrenheit(int32_t v) {
    if (v == kUnknownForecastValue) return v;
    // E.g. 20 gives 340 / 5 + 0.5 = 68.5, truncated to 68.
    return Truncated((v * 9.0 + 160.0) / 5.0 + 0.5);
}

int32_t MetresPerSecondToMph(int32_t v) {
    if (v == kUnknownForecastValue) return v;
    return Truncated(v * 3600.0 / 1609.0 + 0.5);
}

int32_t MmToInchesOfMercury(int32_t v) {
    if (v == kUnknownForecastValue) return v;
    return Truncated(static_cast<double>(static_cast<float>(v) * 0.0394f) + 0.5);
}
