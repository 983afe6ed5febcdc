// The GisMeteo week page for mobile telephones.
#include <cstdint>
#include <string_view>

#include "providers/gismeteo_wap/gismeteo_wap_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParseGisMeteoWapForecast(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
