/*
 * Splits URLs into host and path and percent-encodes text under two rules. Query values use
 * lower-case hex; path segments use upper-case hex and keep - . _ ~. Both rules share one encoder
 * that takes a hex table and a test for the bytes to keep.
 */
#include "common/url.h"

void SplitUrl(const std::string& url, std::string* host, std::string* path) {
    if (host) host->clear();
    if (path) path->clear();
    int slashes = 0;
    for (const char c : url) {
        if (c == '/' && slashes < 3) {
            ++slashes;
            continue;
        }
        // Characters before the second slash, such as "http:", go to neither output.
        if (slashes == 2 && host) *host += c;
        if (slashes == 3 && path) *path += c;
    }
}

namespace {

// Every byte but those the rule keeps becomes "%" and two hex digits from the table.
template <class Keeps>
std::string PercentEncode(const std::string& text, const char* hex, Keeps keeps) {
    std::string out;
    // Each byte becomes at most three characters.
    out.reserve(text.size() * 3);
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (keeps(b)) {
            out += c;
        } else {
            out += '%';
            // High half first, then low half: a blank, 0x20, becomes "%20".
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    return out;
}

bool IsAlphanumeric(unsigned char b) {
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9');
}

}  // namespace

std::string UrlEncode(const std::string& text) {
    return PercentEncode(text, "0123456789abcdef", [](unsigned char b) {
        return IsAlphanumeric(b) || b == '!' || b == '\'' || b == '(' || b == ')' || b == '~';
    });
}

std::string EncodePathSegment(const std::string& text) {
    return PercentEncode(text, "0123456789ABCDEF", [](unsigned char b) {
        return IsAlphanumeric(b) || b == '-' || b == '.' || b == '_' || b == '~';
    });
}
