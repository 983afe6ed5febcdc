#pragma once
// Unpacking of downloaded zip packages, written for archives nobody has vouched for: every entry
// must be a plain file or folder inside the target (no absolute paths, no "..", no links or
// devices), sizes are capped while the data is inflated (the sizes an archive declares are not
// trusted), and the target folder appears only complete. Files never keep execute bits.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

struct ZipLimits {
    uint64_t maxEntryBytes = 16u << 20;  // one unpacked file
    uint64_t maxTotalBytes = 64u << 20;  // all unpacked files together
    uint32_t maxEntries = 4096;
};

enum class ZipError {
    None,
    Unreadable,   // not a zip archive, damaged or cut short
    UnsafeEntry,  // a path outside the target, a link, a device, a name given twice
    TooLarge,     // over one of the limits
    MissingFile,  // the file the package must hold is not at its top level
    CannotWrite,  // the target's folder cannot be written
};

struct ZipResult {
    ZipError error = ZipError::None;
    std::string entry;   // the entry at fault, when one is
    std::string detail;  // the library's or the system's words, for the log
    bool ok() const { return error == ZipError::None; }
};

struct ZipUnpackOptions {
    ZipLimits limits;
    // A file that must be at the top level of the archive (e.g. "Skin.ini"); empty: none.
    std::string requiredFile;
    // Every file and folder reaches the disk before the target is replaced (off only where
    // nobody keeps the result, as in fuzzing).
    bool durable = true;
};

// Unpacks the archive into targetFolder (a path without trailing separator whose parent exists).
// The entries go into a fresh temporary folder beside the target, which replaces the target only
// once everything is written; an existing target is replaced as a whole. On failure nothing new
// is left behind and an existing target is untouched.
ZipResult UnpackZip(const std::string& archivePath, const std::string& targetFolder,
                    const ZipUnpackOptions& options);
// The same for an archive held in memory.
ZipResult UnpackZipFromMemory(const void* data, size_t size, const std::string& targetFolder,
                              const ZipUnpackOptions& options);

// What UnpackZip appends to the target's path to name its temporary folder.
inline constexpr const char* kZipUnpackTempSuffix = ".unpack-";

}  // namespace platform
