#include "providers/accuweather/accuweather_urls.h"

#include <string_view>

namespace {

constexpr int kHours[] = {5, 11, 17, 23};

bool NeedsEncoding(unsigned char c) {
    if (c <= 0x20 || c >= 0x7F) return true;
    return std::string_view("#&%+\"<>\\^`{|}").find(static_cast<char>(c)) != std::string_view::npos;
}

// The transfer takes its pages as one text split before every "http"; an "http" inside a path
// or query would split a page in two, so its "h" is written as an escape.
std::string GuardSplit(std::string text) {
    for (size_t at = text.find("http"); at != std::string::npos; at = text.find("http", at))
        text.replace(at, 1, "%68");
    return text;
}

}  // namespace

std::string AccuWeatherLanguageSegment(const std::string& locationId) {
    std::string id = locationId;
    for (char& c : id)
        if (c == '|') c = '/';
    const size_t slash = id.find('/');
    return "en-us" + (slash == std::string::npos ? std::string() : id.substr(slash));
}

std::vector<std::string> AccuWeatherForecastUrls(const std::string& site,
                                                 const std::string& locationId) {
    const std::string base = site + "/m/" + GuardSplit(AccuWeatherLanguageSegment(locationId));
    std::vector<std::string> urls;
    for (int n = 1; n <= 7; ++n) urls.push_back(base + "/details" + std::to_string(n) + ".aspx");
    for (int day = 0; day < 5; ++day)
        for (int hour : kHours)
            urls.push_back(base + "/hourly.aspx?hour=" + std::to_string(day * 24 + hour));
    return urls;
}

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

std::string AccuWeatherSearchUrl(const std::string& site, const std::string& query) {
    return site + "/m/MultipleLocations.aspx?loc=" + GuardSplit(EncodeQueryText(query));
}
