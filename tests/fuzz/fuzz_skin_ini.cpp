// A skin's "Skin.ini" text.
#include <cstdint>
#include <string>

#include "skin/skin_values.h"

// The bytes become the Skin.ini text as they are, embedded NULs included; the result is discarded.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParseSkinValues(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
