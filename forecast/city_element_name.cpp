/*
 * Turns a UTF-8 city key name into a code page 1251 element name and back. The encoder decodes the
 * key with DecodeUtf8Escaped, keeps safe characters, swaps five for "_" or a digit and escapes the
 * rest as "_xHHHH_". The decoder undoes those steps and then re-encodes its result, accepting the
 * name only when that gives the same bytes.
 */
#include "forecast/city_element_name.h"

#include <cstdio>
#include <vector>

#include "common/codepage1251.h"
#include "forecast/escaped_utf8.h"

namespace {

bool IsAsciiLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

// Letters of code page 1251 outside ASCII are the Cyrillic ones; its other upper-half
// characters (quotes, dashes, signs) are not valid in XML names.
bool IsCyrillicLetter(char32_t c) {
    // Code points in this range with no code page byte, such as U+0400, U+040D and U+045D, still
    // fail CodePointToCp1251 and are escaped.
    return (c >= 0x0400 && c <= 0x045F) || c == 0x0490 || c == 0x0491;
}

// The digit that stands for a replaced character, or 0.
char ReplacementOf(char32_t c) {
    switch (c) {
        case '(':
            return '0';
        case ')':
            return '9';
        case ',':
            return '1';
        case '\'':
            return '2';
        default:
            return 0;
    }
}

char32_t ReplacedBy(unsigned char digit) {
    switch (digit) {
        case '0':
            return '(';
        case '9':
            return ')';
        case '1':
            return ',';
        case '2':
            return '\'';
        default:
            return 0;
    }
}

void AppendEscape(std::string& out, char32_t c) {
    char buffer[16];
    // At least four upper-case hex digits: U+0037 gives "_x0037_", U+1F600 gives "_x1F600_".
    std::snprintf(buffer, sizeof buffer, "_x%04X_", static_cast<unsigned>(c));
    out += buffer;
}

int HexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Only upper-case digits count, matching what AppendEscape writes.
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Example "A (b)": "A", then "_" for the space, "0" for "(", "b", and "9" for ")", giving "A_0b9".
std::string EncodeCityElementName(const std::string& keyName) {
    const std::vector<char32_t> text = DecodeUtf8Escaped(keyName);
    std::string out;
    out.reserve(keyName.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        const bool first = out.empty();
        unsigned char byte = 0;
        if (c == ' ') {
            // "a x" would otherwise give "a_x", which reads as the start of an escape, so the
            // space becomes "_x0020_" instead.
            const bool beforeX = i + 1 < text.size() && text[i + 1] == 'x';
            if (beforeX)
                AppendEscape(out, c);
            else
                out += '_';
        } else if (const char digit = ReplacementOf(c)) {
            // A digit cannot start a name, so a leading "(" is escaped rather than written as "0".
            if (first)
                AppendEscape(out, c);
            else
                out += digit;
        } else if (IsAsciiLetter(c)) {
            out += static_cast<char>(c);
        } else if (IsAsciiDigit(c) || c == '-' || c == '.') {
            // A plain 0, 1, 2 or 9 would be read back as a replaced character. A leading digit,
            // "-" or "." cannot start a name.
            if (first || ReplacedBy(static_cast<unsigned char>(c)) != 0)
                AppendEscape(out, c);
            else
                out += static_cast<char>(c);
        } else if (IsCyrillicLetter(c) && CodePointToCp1251(c, &byte)) {
            out += static_cast<char>(byte);
        } else {
            AppendEscape(out, c);
        }
    }
    return out;
}

std::optional<std::string> DecodeCityElementName(const std::string& elementName) {
    std::string out;
    const size_t n = elementName.size();
    size_t i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(elementName[i]);
        if (b == '_' && i + 1 < n && elementName[i + 1] == 'x') {
            char32_t value = 0;
            size_t k = i + 2;
            int digits = 0;
            while (k < n && HexValue(static_cast<unsigned char>(elementName[k])) >= 0 &&
                   digits < 8) {
                value = value * 16 + HexValue(static_cast<unsigned char>(elementName[k]));
                ++k, ++digits;
            }
            // Fewer than four digits, no closing "_", or a value past U+10FFFF is not something
            // the encoder writes.
            if (digits < 4 || k >= n || elementName[k] != '_' || value > 0x10FFFF)
                return std::nullopt;
            AppendUtf8Escaped(out, value);
            i = k + 1;
            continue;
        }
        if (b == '_')
            out += ' ';
        else if (const char32_t replaced = ReplacedBy(b))
            out += static_cast<char>(replaced);
        else
            AppendUtf8Escaped(out, Cp1251ToCodePoint(b));
        ++i;
    }
    // Another spelling of an escape ("_x0020_1" for "__x0031_") is not the encoder's: each key
    // name has exactly one element.
    if (EncodeCityElementName(out) != elementName) return std::nullopt;
    return out;
}

bool IsValidProviderElementName(const std::string& providerName) {
    if (providerName.empty()) return false;
    for (size_t i = 0; i < providerName.size(); ++i) {
        const auto c = static_cast<unsigned char>(providerName[i]);
        const bool letter = IsAsciiLetter(c) || c == '_' || c >= 0x80;
        const bool inner = IsAsciiDigit(c) || c == '-' || c == '.';
        // "_3day" passes, while "3day" and "-a" fail; bytes from 0x80 are accepted without being
        // decoded.
        if (!(letter || (i > 0 && inner))) return false;
    }
    return true;
}
