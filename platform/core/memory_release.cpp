#include "platform/core/memory_release.h"

#include <malloc.h>

namespace platform {

namespace {

// A fixed threshold: the allocator's own one rises with every large block freed, after which
// such blocks come from the heap and stay there.
constexpr int kLargeBlockBytes = 128 * 1024;

}  // namespace

void KeepLargeBlocksApart() {
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

void ReturnFreeMemory() {
    malloc_trim(0);
}

}  // namespace platform
