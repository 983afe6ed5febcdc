#pragma once
// Compass text of the services to the wind direction code of the forecast file.
#include <cstdint>
#include <string_view>

// Exact comparison: "" and "CAL" are calm (1), "N" 2 ... "ESE" 17; anything else 0.
int32_t WindDirectionCode(std::string_view compass);
