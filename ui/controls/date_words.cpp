/*
 * Turns day offsets, parts of the day and dates into the words of the main screen. DayWord and
 * PartOfDayWord look up language strings with built-in English fallbacks, after checking their
 * index ranges. AddDays shifts a time by whole days through its seconds count. FormatDate expands
 * a date picture one token at a time, takes day and month names from the platform locale, and cuts
 * the result with CutCharacters.
 */
#include "ui/controls/date_words.h"

#include "forecast/period_scheme.h"
#include "platform/core/locale_facts.h"
#include "skin/language.h"

namespace {

struct Word {
    const char* key;
    const char* text;
};

// Indexed by the day offset from today; DayWord checks 0..6 before reading it.
constexpr Word kDayWords[7] = {
    {"whenToday", "Today"},
    {"whenTomorrow", "Tomorrow"},
    {"whenAfterTomorrow", "The day after tomorrow"},
    {"whenIn3Days", "In 3 days..."},
    {"whenIn4Days", "In 4 days..."},
    {"whenIn5Days", "In 5 days..."},
    {"whenIn6Days", "In 6 days..."},
};

// Takes the value modulo 100 and pads it to two digits, so 7 gives "07" and 2024 gives "24".
std::string TwoDigits(int v) {
    std::string s = std::to_string(v % 100);
    return s.size() < 2 ? "0" + s : s;
}

// Cuts a UTF-8 text after n characters, never inside a sequence.
std::string CutCharacters(const std::string& text, size_t n) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A byte starts a character unless its top bits are 10 (a UTF-8 continuation byte). The
        // cut falls at the start of character n+1, so with n = 2 the text "añb" keeps "añ".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (count == n) return text.substr(0, i);
            ++count;
        }
    }
    // A text of n characters or fewer comes back whole.
    return text;
}

}  // namespace

std::string DayWord(int day) {
    if (day < 0 || day > 6) return std::string();
    return GetString(kDayWords[day].key, kDayWords[day].text);
}

std::string PartOfDayWord(int partOfDay) {
    if (partOfDay < 0 || partOfDay > 3) return std::string();
    // The key and the fallback text both come from the period scheme, indexed by the same 0..3.
    return GetString(PeriodLabelKey(partOfDay), PeriodLabelText(partOfDay));
}

SystemTime AddDays(const SystemTime& today, int days) {
    int64_t seconds = 0;
    // A time that cannot be turned into seconds comes back unchanged. Otherwise whole days of
    // 86400 seconds are added, so -1 gives yesterday, and the milliseconds are carried over.
    if (!SystemTimeToSeconds(today, &seconds)) return today;
    return SecondsToSystemTime(seconds + int64_t(days) * 86400, today.milliseconds);
}

std::string FormatDate(const SystemTime& date, const std::string& pictureIn) {
    // An empty picture is replaced by the locale's long date picture before any parsing.
    const std::string picture = pictureIn.empty() ? platform::LocaleLongDateFormat() : pictureIn;
    // The record is rebuilt from its seconds to get a weekday. Sunday 0 gives (0+6)%7+1 = 7 and
    // Monday 1 gives 1. A failed conversion falls back to Monday.
    int64_t seconds = 0;
    // 1 = Monday .. 7 = Sunday; the record's own field counts from Sunday = 0.
    const int dow = SystemTimeToSeconds(date, &seconds)
                        ? (SecondsToSystemTime(seconds).dayOfWeek + 6) % 7 + 1
                        : 1;
    // Month names take their genitive form next to a day number, as in "5 January".
    bool dayNumber = false;
    // The first pass reads one run of equal characters at a time, so "dd MMMM" sets dayNumber from
    // its "dd", while "dddd" (a day name) does not.
    for (size_t i = 0; i < picture.size();) {
        size_t n = 1;
        while (i + n < picture.size() && picture[i + n] == picture[i]) ++n;
        if (picture[i] == 'd' && n <= 2) dayNumber = true;
        i += n;
    }
    std::string out;
    for (size_t i = 0; i < picture.size();) {
        const char c = picture[i];
        // Quoted text is copied literally up to the closing quote. A doubled quote inside gives
        // one quote, and an unclosed quote copies the rest of the picture.
        if (c == '\'') {
            size_t j = i + 1;
            for (; j < picture.size(); ++j) {
                if (picture[j] != '\'') {
                    out += picture[j];
                } else if (j + 1 < picture.size() && picture[j + 1] == '\'') {
                    out += '\'';
                    ++j;
                } else {
                    break;
                }
            }
            if (j == i + 1 && j < picture.size()) out += '\'';  // '' outside quotes
            // Steps past the closing quote. After an unclosed quote, i passes the end and the loop
            // stops.
            i = j + 1;
            continue;
        }
        // The run length n picks the form, so "dddd" is one token with n = 4.
        size_t n = 1;
        while (i + n < picture.size() && picture[i + n] == c) ++n;
        switch (c) {
            case 'd':
                if (n == 1) {
                    out += std::to_string(date.day);
                } else if (n == 2) {
                    out += TwoDigits(date.day);
                } else {
                    // Three letters give the abbreviated name; four or more give the full name.
                    out += platform::LocaleDayName(dow, n > 3);
                }
                break;
            case 'M':
                if (n == 1) {
                    out += std::to_string(date.month);
                } else if (n == 2) {
                    out += TwoDigits(date.month);
                } else {
                    // Only the name lookup gets a month forced into 1..12; the numeric forms print
                    // the field as it is.
                    const int month = date.month >= 1 && date.month <= 12 ? date.month : 1;
                    out += platform::LocaleMonthName(month, n > 3, dayNumber);
                }
                break;
            case 'y':
                if (n == 1) {
                    // A single y prints the year in the century without padding, so 2005 gives
                    // "5", while yy gives "05".
                    out += std::to_string(date.year % 100);
                } else if (n == 2) {
                    out += TwoDigits(date.year);
                } else {
                    out += std::to_string(date.year);
                }
                break;
            default:
                // Any other run, such as "/" or spaces, is copied as it stands.
                out.append(n, c);
                break;
        }
        i += n;
    }
    // The cut counts characters, not bytes, so a long month name in a multi-byte script is not
    // split inside a character.
    return CutCharacters(out, kMaxDateCharacters);
}
