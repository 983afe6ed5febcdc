#include "forecast/moon_phase.h"

#include <cstdlib>

int32_t RawMoonAge(int year, int month, int day) {
    int r = (year % 100) % 19;
    if (r > 9) r -= 19;
    const int t = (r * 11) % 30;  // keeps the sign of r
    const int m = month <= 2 ? month + 2 : month;
    // 8.3 in single precision, as the approximation was defined.
    return static_cast<int32_t>(static_cast<float>(m + t + day) - 8.3f);
}

int32_t MoonAge(int year, int month, int day) {
    // One correction by 28 alone leaves ages from -4 up to about 65; the percentage formula
    // assumes a 28-day cycle.
    const int32_t age = RawMoonAge(year, month, day) % 28;
    return age < 0 ? age + 28 : age;
}

int32_t MoonPercentage(int32_t age) {
    if (age > 14) return -static_cast<int32_t>(std::abs(age - 14) * 100.0 / 14.0 + 0.5);
    return static_cast<int32_t>(age * 100.0 / 14.0 + 0.5);
}
