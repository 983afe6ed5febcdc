// The Intellicast extended forecast and hourly pages, read as the plug-in reads them: told apart
// by their "<!DOCTYPE" and, as after a transfer, by recorded page starts. The run is on the 1st of
// a month, so a first block dated the 31st is passed over.
#include <cstdint>
#include <string_view>
#include <vector>

#include "providers/intellicast/intellicast_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SystemTime today;
    today.year = 2027;
    today.month = 1;
    today.day = 1;
    ParseIntellicastForecast(text, today);
    // The extended page and three hourly pages of equal length.
    constexpr size_t kPages = 4;
    std::vector<size_t> starts;
    for (size_t i = 0; i < kPages; ++i) starts.push_back(size * i / kPages);
    ParseIntellicastForecast(text, today, starts);
    return 0;
}
