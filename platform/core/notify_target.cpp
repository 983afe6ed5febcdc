#include "platform/core/notify_target.h"

uint32_t RegisterMessage(const char* name) {
    // FNV-1a over the name, folded into the registered range.
    uint32_t hash = 2166136261u;
    for (const char* p = name; p && *p; ++p) {
        hash ^= static_cast<unsigned char>(*p);
        hash *= 16777619u;
    }
    return 0xC000u + hash % 0x4000u;
}
