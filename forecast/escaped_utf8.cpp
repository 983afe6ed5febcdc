/*
 * Decodes UTF-8 into code points and writes code points back as UTF-8, marking bytes that are not
 * well-formed UTF-8 so that none are lost. DecodeUtf8Escaped records such a byte as
 * kEscapedByteBase + byte, and AppendUtf8Escaped writes that value back as the raw byte. A city
 * key name with broken UTF-8 therefore passes through element-name encoding and decoding
 * unchanged.
 */
#include "forecast/escaped_utf8.h"

namespace {

constexpr char32_t kEscapedByteBase = 0xDC00;

}  // namespace

std::vector<char32_t> DecodeUtf8Escaped(std::string_view text) {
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
        // A lead byte outside the three ranges, or a sequence that runs past the end, is not
        // well-formed.
        bool wellFormed = length > 0 && i + length <= text.size();
        for (int k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) wellFormed = false;
            value = (value << 6) | (next & 0x3F);
        }
        // Overlong forms, values past U+10FFFF and surrogates are refused, so a decoded value
        // never falls in U+DC80..U+DCFF by accident.
        if (wellFormed &&
            (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)))
            wellFormed = false;
        if (wellFormed) {
            out.push_back(value);
            i += length;
        } else {
            // Only the lead byte is consumed; the bytes after it are decoded again on their own.
            out.push_back(kEscapedByteBase + lead);
            ++i;
        }
    }
    return out;
}

void AppendUtf8Escaped(std::string& out, char32_t c) {
    // Checked before the other ranges, which would write these values as three bytes.
    if (c >= kEscapedByteBase + 0x80 && c <= kEscapedByteBase + 0xFF) {
        out += static_cast<char>(c - kEscapedByteBase);
    } else if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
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
