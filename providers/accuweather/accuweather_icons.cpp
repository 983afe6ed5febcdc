/*
 * Maps a service icon number to the cloud, precipitation and thunderstorm codes of a forecast
 * period, through a fixed 40-entry table searched from the start.
 */
#include "providers/accuweather/accuweather_icons.h"

#include <array>

namespace {

struct IconCodes {
    int icon;
    int32_t clouds;
    int32_t precipitation;
    int32_t stormRain;
};

// Each icon number appears once in the table, so the first match is the only one, and its three
// codes are copied as they stand.
constexpr std::array<IconCodes, 40> kIcons{{
    {1, 1, 1, 0},  {30, 1, 1, 0}, {31, 1, 1, 0}, {32, 1, 1, 0}, {33, 1, 1, 0}, {2, 2, 1, 0},
    {35, 2, 1, 0}, {36, 2, 1, 0}, {37, 2, 1, 0}, {3, 3, 1, 0},  {4, 3, 1, 0},  {5, 3, 1, 0},
    {34, 3, 1, 0}, {6, 4, 1, 0},  {7, 4, 1, 0},  {8, 4, 1, 0},  {11, 4, 1, 0}, {38, 4, 1, 0},
    {12, 4, 2, 0}, {13, 3, 2, 0}, {14, 3, 2, 0}, {39, 3, 2, 0}, {15, 4, 2, 1}, {16, 3, 2, 1},
    {17, 2, 2, 1}, {18, 4, 3, 0}, {40, 4, 3, 0}, {19, 4, 4, 0}, {22, 4, 4, 0}, {20, 3, 4, 0},
    {21, 3, 4, 0}, {23, 3, 4, 0}, {43, 3, 4, 0}, {44, 3, 4, 0}, {24, 3, 5, 0}, {25, 3, 5, 0},
    {26, 3, 5, 0}, {29, 3, 5, 0}, {41, 3, 3, 1}, {42, 3, 3, 1},
}};

}  // namespace

void ApplyAccuWeatherIcon(int icon, ForecastPeriod& period) {
    // Cleared before the search, so an unknown icon cannot keep a thunderstorm code set by an
    // earlier call on the same period.
    period.stormRain = 0;
    for (const IconCodes& codes : kIcons) {
        if (codes.icon != icon) continue;
        period.clouds = codes.clouds;
        period.precipitation = codes.precipitation;
        period.stormRain = codes.stormRain;
        return;
    }
}
