// The geocoding answer of the live services. Every listed place has a unique display text free
// of "\" and control characters, and an identifier that reads back.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "providers/live_weather/place_id.h"
#include "providers/live_weather/place_search.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::set<std::string> seen;
    for (const FoundPlace& place :
         ParsePlaceSearch(std::string_view(reinterpret_cast<const char*>(data), size))) {
        if (!seen.insert(place.display).second || !ParsePlaceId(place.id)) std::abort();
        for (const char c : place.display)
            if (c == '\\' || static_cast<unsigned char>(c) < 0x20) std::abort();
    }
    return 0;
}
