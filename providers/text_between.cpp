/*
 * Implements the cursor search that parsers chain: each call reads and advances a shared position.
 * After a failed MoveTo or MovePast the position is npos, and every later call fails, so a chain
 * of searches stops quietly once a marker is missing.
 */
#include "providers/text_between.h"

#include <climits>

std::string TextBetween(std::string_view text, std::string_view start, std::string_view end,
                        size_t& position) {
    // An npos or past-the-end position returns "" and leaves position as it is.
    if (position == std::string_view::npos || position > text.size()) return {};
    const size_t startAt = text.find(start, position);
    if (startAt == std::string_view::npos) return {};
    // Position moves past start before end is searched, so a missing end leaves it there. Example:
    // "a[b" with "[" and "]" from 0 gives "" and position 2.
    position = startAt + start.size();
    const size_t endAt = text.find(end, position);
    if (endAt == std::string_view::npos) return {};
    std::string between(text.substr(position, endAt - position));
    // Position stays on end rather than past it, so the same end text can serve as the next start
    // marker.
    position = endAt;
    return between;
}

std::optional<std::string> FoundBetween(std::string_view text, std::string_view start,
                                        std::string_view end, size_t& position) {
    const size_t before = position;
    std::string between = TextBetween(text, start, end, position);
    // Only a found end marker leaves the position on it (a start marker alone moves it past).
    if (between.empty() && (position == before || position == std::string_view::npos ||
                            text.compare(position, end.size(), end) != 0))
        return std::nullopt;
    // Example: in "<b></b>" with "<b>" and "</b>", TextBetween gives "" but position 3 sits on
    // "</b>", so an empty string is returned, not nullopt.
    return between;
}

void MoveTo(std::string_view text, std::string_view marker, size_t& position) {
    if (position == std::string_view::npos || position > text.size()) {
        position = std::string_view::npos;
        return;
    }
    // find gives npos when the marker is absent, which the check above turns into failure for
    // every later call.
    position = text.find(marker, position);
}

void MovePast(std::string_view text, std::string_view marker, size_t& position) {
    MoveTo(text, marker, position);
    // npos stays npos; only a found marker has its length added.
    if (position != std::string_view::npos) position += marker.size();
}

int LeadingInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                               text[i] == '\r' || text[i] == '\f' || text[i] == '\v'))
        ++i;
    bool negative = false;
    // One sign is taken; a sign without digits gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Accumulation stops just above INT_MAX, so long digit runs cannot overflow. Negated, that
        // value is INT_MIN: "-2147483648" and longer negatives give INT_MIN, and "9999999999"
        // gives INT_MAX.
        if (value > INT_MAX) {
            value = static_cast<long long>(INT_MAX) + 1;
            break;
        }
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void SetNumberIfGiven(std::string_view text, int32_t& field) {
    // An empty text leaves field as it was; a non-empty one without digits sets it to 0.
    if (!text.empty()) field = LeadingInteger(text);
}
