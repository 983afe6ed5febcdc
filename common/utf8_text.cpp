/*
 * Writes code points as UTF-8 and reads UTF-8 strictly, turning each malformed sequence into
 * U+FFFD and moving on by one byte. DecodeUtf8 uses this to repair text, and Utf8ToUtf16 uses it
 * to build UTF-16 with surrogate pairs.
 */
#include "common/utf8_text.h"

void AppendUtf8(std::string& out, uint32_t cp) {
    // Values above U+10FFFF and lone surrogates cannot be encoded, so they become U+FFFD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

uint32_t NextCodePoint(const std::string& text, size_t* pos) {
    const size_t n = text.size();
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // The caller must keep *pos below text.size().
    const unsigned char b0 = byte(*pos);
    if (b0 < 0x80) {
        ++*pos;
        return b0;
    }
    size_t length = 0;
    uint32_t cp = 0;
    uint32_t minimum = 0;
    // 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5 and above would go past
    // U+10FFFF, so those bytes are rejected.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        ++*pos;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text is replaced by U+FFFD.
    if (*pos + length > n) {
        ++*pos;
        return 0xFFFD;
    }
    for (size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(*pos + i);
        if ((b & 0xC0) != 0x80) {
            // Only one byte is consumed, so the next byte is read fresh: "\xE2\x41" gives U+FFFD
            // and then 'A'.
            ++*pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past U+10FFFF, and
    // surrogates.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++*pos;
        return 0xFFFD;
    }
    *pos += length;
    return cp;
}

std::string DecodeUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t pos = 0;
    while (pos < bytes.size()) {
        // Runs of ASCII are copied as they are.
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            out += bytes[pos++];
            continue;
        }
        AppendUtf8(out, NextCodePoint(bytes, &pos));
    }
    return out;
}

std::u16string Utf8ToUtf16(const std::string& text) {
    std::u16string out;
    // UTF-16 never needs more units than UTF-8 has bytes.
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const uint32_t cp = NextCodePoint(text, &pos);
        if (cp >= 0x10000) {
            // For U+1F600, cp - 0x10000 is 0xF600, so the high unit is 0xD800 + 0x3D = 0xD83D and
            // the low unit is 0xDC00 + 0x200 = 0xDE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}
