#pragma once
// Keeping the forecast file from growing without end. Every refresh adds a date per city and
// past dates are only read by the report, so years of refreshes for many cities would reach the
// size beyond which a file is refused as hostile (and moved aside whole). A merge that would
// leave the file above kPruneAboveSize first drops the oldest past dates of every city, never
// today or later, down to kPruneToSize; the margin makes that rare.
#include <cstddef>
#include <string>

#include "platform/core/system_time.h"

inline constexpr size_t kPruneAboveSize = 16u << 20;
inline constexpr size_t kPruneToSize = 12u << 20;

// Drops whole dates before today's date, oldest first and in every city alike, from the file's
// text until it is at most about targetSize bytes or no past date is left. The text must be in
// the writers' form (else nothing changes and the result is false); cities keep their order and
// their other dates.
bool DropOldestPastDays(std::string& text, const SystemTime& today, size_t targetSize);
