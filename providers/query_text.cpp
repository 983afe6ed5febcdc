/*
 * Prepares text for request addresses: percent-encoding of a query, and escaping of each "http" so
 * a URL list is not split inside a URL.
 */
#include "providers/query_text.h"

#include <string_view>

namespace {

bool NeedsEncoding(unsigned char c) {
    // Bytes up to 0x20 (blank, controls) and from 0x7F (DEL and every UTF-8 byte) are always
    // encoded; "ü" (C3 BC) becomes "%c3%bc".
    if (c <= 0x20 || c >= 0x7F) return true;
    return std::string_view("#&%+\"<>\\^`{|}").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string EncodeQueryText(const std::string& query) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : query) {
        if (NeedsEncoding(c)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string GuardUrlListSplit(std::string text) {
    // The search resumes at the replaced spot, which now reads "%68ttp", so it moves on;
    // "a?u=http" becomes "a?u=%68ttp".
    for (size_t at = text.find("http"); at != std::string::npos; at = text.find("http", at))
        text.replace(at, 1, "%68");
    return text;
}
