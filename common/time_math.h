#pragma once
// Arithmetic on the 16-byte local time record.
#include <cstdint>

#include "platform/core/system_time.h"

// Adds seconds (may be negative); false for an impossible record. Zero is a no-op that succeeds.
bool AddSeconds(SystemTime& time, int64_t seconds);
bool AddDays(SystemTime& time, int64_t days);
// Seconds from a to b (b - a); false when either record is impossible.
bool SecondsBetween(const SystemTime& a, const SystemTime& b, int64_t* seconds);
