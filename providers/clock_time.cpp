#include "providers/clock_time.h"

#include "providers/text_between.h"

bool ParseClockTime(std::string_view text, int32_t& hour, int32_t& minute) {
    // Anything shorter than "1:5P" cannot hold an hour, a minute and the half of the day.
    if (text.size() < 4 || text[0] == ' ' || text.size() > 9) return false;
    int32_t h = LeadingInteger(text.substr(0, text[1] == ':' ? 1 : 2));
    const char half = text[text.size() - 2];
    if (half == 'P' && h >= 1 && h <= 11) h += 12;
    if (half == 'A' && h == 12) h = 0;
    const size_t colon = text.find(':');
    minute = colon == std::string_view::npos ? 0 : LeadingInteger(text.substr(colon + 1));
    hour = h;
    return true;
}
