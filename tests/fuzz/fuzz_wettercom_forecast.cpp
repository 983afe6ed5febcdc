// The WetterCom day pages, read as the plug-in reads them: told apart by their "<html>" and, as
// after a transfer, by recorded page starts.
#include <cstdint>
#include <string_view>
#include <vector>

#include "providers/wettercom/wettercom_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ParseWetterComForecast(text);
    constexpr size_t kPages = 7;
    std::vector<size_t> starts;
    for (size_t i = 0; i < kPages; ++i) starts.push_back(size * i / kPages);
    ParseWetterComForecast(text, starts);
    return 0;
}
