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
        if (slashes == 2 && host) *host += c;
        if (slashes == 3 && path) *path += c;
    }
}

std::string UrlEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        const bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') ||
                           (b >= '0' && b <= '9') || b == '!' || b == '\'' || b == '(' ||
                           b == ')' || b == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}
