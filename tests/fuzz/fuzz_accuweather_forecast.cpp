// The AccuWeather daily and hourly pages, read as the plug-in reads them: found by their
// "<!DOCTYPE" and, as after a transfer, by recorded page starts.
#include <cstdint>
#include <string_view>
#include <vector>

#include "providers/accuweather/accuweather_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ParseAccuWeatherForecast(text);
    // 7 daily and 20 hourly pages of equal length.
    constexpr size_t kPages = 27;
    std::vector<size_t> starts;
    for (size_t i = 0; i < kPages; ++i) starts.push_back(size * i / kPages);
    ParseAccuWeatherForecast(text, starts);
    return 0;
}
