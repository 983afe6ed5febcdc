/*
 * Turns a service's English compass abbreviation into the forecast file's wind direction code by
 * scanning a fixed table.
 */
#include "providers/wind_direction.h"

#include <array>
#include <utility>

int32_t WindDirectionCode(std::string_view compass) {
    static constexpr std::array<std::pair<std::string_view, int32_t>, 18> kTable{{
        {"", 1},
        {"N", 2},
        {"NE", 3},
        {"E", 4},
        {"SE", 5},
        {"S", 6},
        {"SW", 7},
        {"W", 8},
        {"NW", 9},
        {"WNW", 10},
        {"NNW", 11},
        {"NNE", 12},
        {"ENE", 13},
        {"WSW", 14},
        {"SSE", 15},
        {"SSW", 16},
        {"ESE", 17},
        {"CAL", 1},
    }};
    // The comparison is exact and the first match wins, so "" and "CAL" both give 1; a text like
    // "nne" matches nothing and returns 0.
    for (const auto& [text, code] : kTable)
        if (text == compass) return code;
    return 0;
}
