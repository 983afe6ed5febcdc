#pragma once
// The words the main screen tells the time with: day words ("Today", "Tomorrow", ...), the
// words of the parts of the day, and dates written with a date picture for the user's locale.
#include <string>

#include "platform/core/system_time.h"

// The day word of day 0..6 (language lookup); empty for any other day.
std::string DayWord(int day);
// The word of a part of the day: 0 morning, 1 noon, 2 evening, 3 night; empty otherwise.
std::string PartOfDayWord(int partOfDay);

// The date `days` days after `today` (calendar arithmetic; the time of day is kept).
SystemTime AddDays(const SystemTime& today, int days);

// The longest date text the header shows, in characters.
inline constexpr size_t kMaxDateCharacters = 32;

// The date written with a picture of the system's date formatter for the user's default locale:
// d, dd (day), ddd, dddd (abbreviated, full day name), M, MM (month), MMM, MMMM (abbreviated,
// full month name), y, yy (year in the century), yyyy (full year); text in single quotes is
// taken as it is ('' gives a quote); every other character stands for itself. The result is cut
// to kMaxDateCharacters characters. An empty picture gives the locale's long date.
std::string FormatDate(const SystemTime& date, const std::string& picture);
