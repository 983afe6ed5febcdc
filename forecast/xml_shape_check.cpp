#include "forecast/xml_shape_check.h"

namespace {

bool StartsWith(std::string_view text, size_t at, std::string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

// Bytes that start an element's name for the parser (it takes every byte from 0x7F up as a
// letter).
bool IsNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x7F;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// True when every "&#" in the text opens a plain character reference. The parser reads a
// reference from "&#" to the next ";" and takes what it likes from its end, so a longer one
// could swallow markup that this check counted.
bool CharacterReferencesArePlain(std::string_view text) {
    for (size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
        size_t k = at + 2;
        const bool hex = k < text.size() && text[k] == 'x';
        if (hex) ++k;
        const size_t digitsFrom = k;
        while (k < text.size() && k - digitsFrom < 8 &&
               (hex ? IsHexDigit(text[k]) : IsDigit(text[k])))
            ++k;
        if (k == digitsFrom || k >= text.size() || text[k] != ';') return false;
    }
    return true;
}

// Position just past the terminator searched from `from`, or npos.
size_t SkipPast(std::string_view text, size_t from, std::string_view terminator) {
    const size_t at = text.find(terminator, from);
    return at == std::string_view::npos ? at : at + terminator.size();
}

constexpr size_t kRefused = std::string_view::npos - 1;

// Scans markup from `from` to just past its ">" (or to the end of the text). A quote opens a
// value only right after "=" as the parser reads attribute values; "<" or ">" inside a value,
// a stray quote, a "<" in the markup or more than kMaxForecastAttributes "=" refuse the text,
// since the parser's idea of where the markup ends could then differ from this scan's (every
// attribute has its "=").
size_t SkipMarkup(std::string_view text, size_t from) {
    const size_t n = text.size();
    char quote = 0;
    bool afterEquals = false;
    int equals = 0;
    for (size_t k = from; k < n; ++k) {
        const char c = text[k];
        if (quote) {
            if (c == '<' || c == '>') return kRefused;
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            if (!afterEquals) return kRefused;
            quote = c;
            afterEquals = false;
        } else if (c == '<') {
            return kRefused;
        } else if (c == '>') {
            return k + 1;
        } else if (c == '=') {
            if (++equals > kMaxForecastAttributes) return kRefused;
            afterEquals = true;
        } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            afterEquals = false;
        }
    }
    return n;
}

}  // namespace

bool XmlShapeIsSafe(std::string_view text, int maxDepth) {
    if (text.find('\0') != std::string_view::npos) return false;
    if (!CharacterReferencesArePlain(text)) return false;
    int depth = 0;
    size_t nodes = 0;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        if (!StartsWith(text, i, "</") && ++nodes > kMaxForecastNodes) return false;
        if (StartsWith(text, i, "<!--")) {
            i = SkipPast(text, i + 4, "-->");
        } else if (StartsWith(text, i, "<![CDATA[")) {
            i = SkipPast(text, i + 9, "]]>");
        } else if (StartsWith(text, i, "</")) {
            if (depth > 0) --depth;
            i = SkipPast(text, i + 2, ">");
        } else if (i + 1 < n && IsNameStart(static_cast<unsigned char>(text[i + 1]))) {
            // An element's start tag: attributes up to ">" or "/>".
            ++depth;
            if (depth > maxDepth) return false;
            const size_t end = SkipMarkup(text, i + 1);
            if (end == kRefused) return false;
            if (text[end - 1] == '>' && text[end - 2] == '/') --depth;
            i = end;
        } else {
            // Declarations, processing instructions and other "<!" or "<?" markup.
            const size_t end = SkipMarkup(text, i + 1);
            if (end == kRefused) return false;
            i = end;
        }
        if (i == std::string_view::npos) break;
    }
    return true;
}
