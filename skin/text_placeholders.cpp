#include "skin/text_placeholders.h"

// Scans once with open marking an unclosed "%": characters after it are dropped until a second "%"
// inserts the name. Example: "a%b%c" gives "aNIMBRELLEc", and "50% off" keeps "% off" at the end.
std::string ReplaceProductName(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 16);
    size_t open = std::string::npos;  // position of an unclosed "%"
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            if (open == std::string::npos) out += text[i];
        } else if (open == std::string::npos) {
            open = i;
        } else {
            out += kProductNameCaps;
            open = std::string::npos;
        }
    }
    if (open != std::string::npos) out.append(text, open, std::string::npos);
    return out;
}

// Every "%" becomes the number, and a negative number keeps its sign: "% of %" with -2 gives "-2
// of -2".
std::string ReplaceNumber(const std::string& text, int64_t number) {
    const std::string digits = std::to_string(number);
    std::string out;
    out.reserve(text.size() + digits.size());
    for (char c : text) {
        if (c == '%')
            out += digits;
        else
            out += c;
    }
    return out;
}
