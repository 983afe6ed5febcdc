// A downloaded package's bytes, unpacked for real into a private folder. Whatever the bytes,
// nothing may appear beside the target, a refused archive leaves no target, and an accepted one
// holds only plain files and folders, none of them executable.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/archive/zip_archive.h"

namespace fs = std::filesystem;

namespace {

// Made once and removed at exit; kept on the heap, so that it outlives the exit handler.
const std::string& Base() {
    static const std::string* base = [] {
        const char* tmp = std::getenv("TMPDIR");
        auto* pattern =
            new std::string(std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz_zip_XXXXXX");
        if (::mkdtemp(pattern->data()) == nullptr) std::abort();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Base(), ec);
        });
        return pattern;
    }();
    return *base;
}

void CheckUnpacked(const fs::path& target) {
    for (const auto& e : fs::recursive_directory_iterator(target)) {
        struct stat info {};
        if (::lstat(e.path().c_str(), &info) != 0) std::abort();
        if (S_ISDIR(info.st_mode)) continue;
        if (!S_ISREG(info.st_mode) || (info.st_mode & 0111) != 0) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::ZipUnpackOptions options;
    options.requiredFile = "Skin.ini";
    options.durable = false;
    options.limits.maxEntryBytes = 256u << 10;
    options.limits.maxTotalBytes = 1u << 20;
    options.limits.maxEntries = 64;
    const fs::path base = Base();
    const fs::path target = base / "skin";
    const bool ok = platform::UnpackZipFromMemory(data, size, target.string(), options).ok();
    int entries = 0;
    for (const auto& e : fs::directory_iterator(base)) {
        if (!ok || e.path() != target) std::abort();
        ++entries;
    }
    if (ok) {
        if (entries != 1 || !fs::is_regular_file(target / "Skin.ini")) std::abort();
        CheckUnpacked(target);
        fs::remove_all(target);
    }
    return 0;
}
