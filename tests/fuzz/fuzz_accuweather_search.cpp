// The AccuWeather search page.
#include <cstdint>
#include <string_view>

#include "providers/accuweather/accuweather_pages.h"

// The result is discarded, so an input fails only if parsing crashes or a sanitizer reports.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParseAccuWeatherSearch(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
