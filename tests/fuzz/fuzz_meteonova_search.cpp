// The place-names service's answer that the MeteoNova plug-in lists.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "providers/meteonova/meteonova_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto places =
        ParseMeteoNovaSearch(std::string_view(reinterpret_cast<const char*>(data), size));
    if (places.size() > 10) std::abort();
    return 0;
}
