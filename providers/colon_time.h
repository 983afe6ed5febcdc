#pragma once
// The 24-hour sunrise and sunset texts of the Russian services ("7:35", "17:05").
#include <cstdint>
#include <string_view>

// Hours before the colon, minutes after it. False (nothing set) for an empty text, one that
// starts with a blank, one longer than 6 characters or one without a colon.
bool ParseColonTime(std::string_view text, int32_t& hour, int32_t& minute);
