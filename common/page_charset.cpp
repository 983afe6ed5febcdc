/*
 * Picks a page's charset from the "charset=" in its Content-Type, then from the first 4096 bytes
 * of the page, then from the caller's fallback, and converts the page to UTF-8. Charset names map
 * onto three supported decoders. An unknown name counts as no name, so the search moves on to the
 * next source. Windows-1252 is decoded here byte by byte; Cp1251 and UTF-8 go through the shared
 * helpers.
 */
#include "common/page_charset.h"

#include <optional>

#include "common/codepage1251.h"
#include "common/utf8_text.h"

namespace {

// A meta tag naming the charset lies at the head of the page.
constexpr size_t kMetaSearchBytes = 4096;

// Code points of the Windows-1252 bytes 0x80..0x9F; the rest of the code page equals Latin-1.
// The five unassigned bytes keep their Latin-1 meaning.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char Lower(char c) {
    // Only ASCII letters change, one byte for one byte, so the lowered text keeps every offset.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Lower(c);
    return out;
}

std::optional<PageCharset> CharsetNamed(std::string_view name) {
    const std::string n = Lowered(name);
    if (n == "utf-8" || n == "utf8") return PageCharset::Utf8;
    // Any name containing "1251" matches, so "windows-1251" and "cp1251" both give Cp1251.
    if (n.find("1251") != std::string::npos) return PageCharset::Cp1251;
    if (n == "iso-8859-1" || n == "iso8859-1" || n == "latin1" || n == "latin-1" || n == "l1" ||
        n == "windows-1252" || n == "cp1252" || n == "us-ascii" || n == "ascii")
        return PageCharset::Windows1252;
    return std::nullopt;
}

// The value after the first "charset=" in text, up to a quote, blank, ';', '>' or '/'.
std::optional<PageCharset> CharsetAfterKey(std::string_view text) {
    const std::string lowered = Lowered(text);
    // The key is found in the lowered copy but the value is cut from the original text; since
    // Lower keeps lengths, the offsets agree.
    const size_t key = lowered.find("charset=");
    if (key == std::string::npos) return std::nullopt;
    size_t start = key + 8;
    // Skips opening quotes and blanks, so both charset="utf-8" and charset= 'utf-8' work.
    while (start < text.size() && (text[start] == '"' || text[start] == '\'' || text[start] == ' '))
        ++start;
    size_t end = start;
    // The value ends at a quote, blank, tab, ';', '>', '/' or line break: in charset=utf-8"> it is
    // "utf-8".
    while (end < text.size() &&
           std::string_view("\"' ;>/\t\r\n").find(text[end]) == std::string_view::npos)
        ++end;
    return CharsetNamed(text.substr(start, end - start));
}

std::string Windows1252ToUtf8(const std::string& bytes) {
    std::string out;
    // Each non-ASCII byte grows to two or three UTF-8 bytes, so twice the size is a starting
    // guess.
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out += c;
        else
            AppendUtf8(out, b < 0xA0 ? kWindows1252High[b - 0x80] : b);
    }
    return out;
}

}  // namespace

PageCharset PageCharsetOf(std::string_view contentType, std::string_view page,
                          PageCharset fallback) {
    if (const auto named = CharsetAfterKey(contentType)) return *named;
    // substr clamps to the page's length, so a short page is searched whole. The page is consulted
    // only when the header named no charset this code knows.
    if (const auto declared = CharsetAfterKey(page.substr(0, kMetaSearchBytes))) return *declared;
    return fallback;
}

std::string DecodePage(const std::string& bytes, PageCharset charset) {
    switch (charset) {
        case PageCharset::Cp1251:
            return Cp1251ToUtf8(bytes);
        case PageCharset::Windows1252:
            return Windows1252ToUtf8(bytes);
        case PageCharset::Utf8:
            break;
    }
    // UTF-8 still passes through DecodeUtf8 so that invalid sequences are replaced.
    return DecodeUtf8(bytes);
}
