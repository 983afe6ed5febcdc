/*
 * Converts between code page 1251 bytes and code points, and between UTF-8 and code points. ASCII
 * and the letters 0xC0..0xFF are mapped by arithmetic; kUpperHalf covers 0x80..0xBF. The UTF-8
 * steps store each byte that does not start a valid sequence as kEscapedByteBase + byte and write
 * that value back as the same byte, so any byte string survives decoding and re-encoding
 * unchanged.
 */
#include "forecast/code_page_1251.h"

#include <array>

namespace {

// Code points of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
};

constexpr char32_t kEscapedByteBase = 0xDC00;

}  // namespace

char32_t Cp1251ToCodePoint(unsigned char byte) {
    if (byte < 0x80) return byte;
    // 0xC4 gives 0x0410 + 4 = U+0414.
    if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
    return kUpperHalf[byte - 0x80];
}

bool CodePointToCp1251(char32_t codePoint, unsigned char* byte) {
    if (codePoint < 0x80) {
        *byte = static_cast<unsigned char>(codePoint);
        return true;
    }
    if (codePoint >= 0x0410 && codePoint <= 0x044F) {
        *byte = static_cast<unsigned char>(0xC0 + (codePoint - 0x0410));
        return true;
    }
    // kUpperHalf holds U+FFFD at 0x98, so without this check U+FFFD would map to that unassigned
    // byte.
    if (codePoint == 0xFFFD) return false;
    // Linear search over the 64 entries; a code point found nowhere returns false and leaves *byte
    // unchanged.
    for (size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] == codePoint) {
            *byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t value = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, value = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, value = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, value = lead & 0x07, minimum = 0x10000;
        }
        // Lead bytes 0x80..0xC1 and 0xF5..0xFF leave length at 0, and a sequence cut off by the
        // end of the text fails here; in both cases the lead byte is escaped.
        bool wellFormed = length > 0 && i + length <= text.size();
        for (int k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) wellFormed = false;
            value = (value << 6) | (next & 0x3F);
        }
        // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past U+10FFFF and
        // surrogates, which keeps U+DC80..U+DCFF free for escaped bytes.
        if (wellFormed &&
            (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)))
            wellFormed = false;
        if (wellFormed) {
            out.push_back(value);
            i += length;
        } else {
            // Only the lead byte is consumed: "\xC3(" gives U+DCC3 then "(", since the following
            // bytes are decoded again.
            out.push_back(kEscapedByteBase + lead);
            ++i;
        }
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Checked first, since the branches below would write these values as three-byte sequences.
    if (c >= kEscapedByteBase + 0x80 && c <= kEscapedByteBase + 0xFF) {
        out += static_cast<char>(c - kEscapedByteBase);
    } else if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+0414: 0x414 >> 6 = 0x10 gives 0xD0, and 0x414 & 0x3F = 0x14 gives 0x94.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
