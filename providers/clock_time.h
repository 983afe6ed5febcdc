#pragma once
// Sunrise and sunset times as the English pages write them.
#include <cstdint>
#include <string_view>

// "6:42 AM" or "10:05 PM" as a 24-hour clock time; false (nothing set) for a text shorter than
// four characters, one starting with a blank or one longer than 9 characters.
bool ParseClockTime(std::string_view text, int32_t& hour, int32_t& minute);
