#include "platform/core/memory_release.h"

#include <elf.h>
#include <link.h>
#include <malloc.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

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

namespace {

// An object whose code the loader had to patch keeps its patched pages only in memory.
bool HasTextRelocations(const dl_phdr_info* info) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_DYNAMIC) continue;
        const auto* dyn = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + ph.p_vaddr);
        for (; dyn->d_tag != DT_NULL; ++dyn) {
            if (dyn->d_tag == DT_TEXTREL) return true;
            if (dyn->d_tag == DT_FLAGS && (dyn->d_un.d_val & DF_TEXTREL)) return true;
        }
    }
    return false;
}

// The whole pages of each segment the loader mapped read-only: never written, so dropping them
// loses nothing. Writable segments (with the relocated data) are left alone.
int ReturnObjectPages(dl_phdr_info* info, size_t, void*) {
    // The kernel's own shared object is no file to read pages back from.
    const uintptr_t kernelObject = getauxval(AT_SYSINFO_EHDR);
    if (kernelObject != 0 && info->dlpi_addr == kernelObject) return 0;
    if (HasTextRelocations(info)) return 0;
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W) != 0 || ph.p_memsz == 0) continue;
        const uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        const uintptr_t first = (start + page - 1) & ~(page - 1);
        const uintptr_t end = (start + ph.p_memsz) & ~(page - 1);
        if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
    }
    return 0;
}

}  // namespace

void ReturnStartUpPages() {
    dl_iterate_phdr(ReturnObjectPages, nullptr);
}

}  // namespace platform
