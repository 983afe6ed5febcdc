// The registry tool's binary data: what it accepts is exactly pairs of hexadecimal digits with
// separators between pairs, and it stores the bytes those pairs spell.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/reg/hex_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string bytes;
    // The text as the tool's reading should see it: runs of digits between separators.
    std::string digits;
    bool plain = true;
    size_t run = 0;
    for (const char c : text) {
        if (c == ' ' || c == ',' || c == ':') {
            plain &= run % 2 == 0;
            run = 0;
        } else if (std::isxdigit(static_cast<unsigned char>(c))) {
            digits += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            ++run;
        } else {
            plain = false;
        }
    }
    plain &= run % 2 == 0;
    const bool accepted = ParseHexBytes(text, &bytes);
    if (accepted != plain || (accepted && HexText(bytes) != digits)) {
        std::fprintf(stderr, "binary data read wrongly\n");
        std::abort();
    }
    return 0;
}
