// The GisMeteo search answer: a list of places or the page of one place.
#include <cstdint>
#include <string_view>

#include "providers/gismeteo/gismeteo_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParseGisMeteoSearch(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
