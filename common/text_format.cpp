/*
 * Formats byte counts with a unit, compares dotted version strings, and trims a URL down to its
 * last path part.
 */
#include "common/text_format.h"

#include <array>
#include <cstdlib>

std::string FormatByteSize(uint32_t bytes, const char* byteSuffix, const char* kiloSuffix,
                           const char* megaSuffix) {
    uint32_t divisor = 1;
    const char* suffix = byteSuffix;
    // 1048575 and 1023 are the largest values of the smaller unit, so 1024 bytes shows as "1" with
    // the kilo suffix.
    if (bytes > 1048575) {
        divisor = 1048576;
        suffix = megaSuffix;
    } else if (bytes > 1023) {
        divisor = 1024;
        suffix = kiloSuffix;
    }
    const uint32_t whole = bytes / divisor;
    std::string text = std::to_string(whole);
    if (divisor != 1) {
        // Hundredths are cut off, not rounded: 1536 gives 50 and "1.50", while 1034 gives 0.97,
        // which truncates to 0, so it shows as "1".
        const auto hundredths =
            static_cast<uint32_t>((static_cast<double>(bytes) / divisor - whole) * 100.0);
        // Values under 10 get a leading zero: 5 hundredths prints ".05".
        if (hundredths != 0) text += (hundredths < 10 ? ".0" : ".") + std::to_string(hundredths);
    }
    if (suffix) text += suffix;
    return text;
}

namespace {

std::array<long, 4> VersionNumbers(const std::string& text) {
    std::array<long, 4> numbers{};
    size_t start = 0;
    for (int i = 0; i < 4 && start <= text.size(); ++i) {
        size_t end = text.find('.', start);
        if (end == std::string::npos) end = text.size();
        numbers[i] = std::atol(text.substr(start, end - start).c_str());
        start = end + 1;
    }
    return numbers;
}

}  // namespace

bool IsNewerVersion(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    // std::array compares part by part and the first difference decides, so "1.10" is newer than
    // "1.9".
    return VersionNumbers(a) > VersionNumbers(b);
}

void FileNameFromUrl(std::string& url) {
    const auto slash = url.rfind('/');
    // A URL whose only '/' is its first character is left as it is.
    if (slash != std::string::npos && slash > 0) url.erase(0, slash + 1);
}
