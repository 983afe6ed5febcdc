/*
 * Splits a short 24-hour clock text at its colon into hour and minute, without checking their
 * ranges.
 */
#include "providers/colon_time.h"

#include "providers/text_between.h"

bool ParseColonTime(std::string_view text, int32_t& hour, int32_t& minute) {
    if (text.empty() || text[0] == ' ' || text.size() > 6) return false;
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    hour = LeadingInteger(text.substr(0, colon));
    minute = LeadingInteger(text.substr(colon + 1));
    return true;
}
