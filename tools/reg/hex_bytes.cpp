/*
 * Converts between raw bytes and hexadecimal text. HexText writes two lower-case digits per byte,
 * and ParseHexBytes reads digit pairs back, skipping separators only between pairs.
 */
#include "tools/reg/hex_bytes.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsSeparator(char c) {
    return c == ' ' || c == ',' || c == ':';
}

}  // namespace

std::string HexText(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    // Reading each byte as unsigned char keeps bytes above 0x7f from turning negative, so both
    // indexes stay within 0..15.
    for (unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

bool ParseHexBytes(std::string_view text, std::string* bytes) {
    bytes->clear();
    for (size_t i = 0; i < text.size();) {
        if (IsSeparator(text[i])) {
            ++i;
            continue;
        }
        const int high = HexDigit(text[i]);
        // A final digit with no partner makes low -1, and so does a separator in the second slot;
        // "ea 0" and "e a" both fail.
        const int low = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
        if (high < 0 || low < 0) return false;
        bytes->push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return true;
}
