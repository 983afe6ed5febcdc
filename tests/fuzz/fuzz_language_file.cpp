// A language file's bytes (UTF-16LE with its mark).
#include <cstdint>
#include <string>

#include "skin/language_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LanguageTable table;
    table.LoadFromBytes(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& [key, text] : table.entries()) table.Get(key, "fallback");
    return 0;
}
