#pragma once
// What identifies one version of a file that is replaced by a rename on every save (the forecast
// file): a writer that saved nothing leaves the same version behind.
#include <string>

namespace platform {

struct FileVersion {
    bool exists = false;
    unsigned long long inode = 0;
    long long seconds = 0;
    long nanoseconds = 0;
    bool operator==(const FileVersion& o) const = default;
};

FileVersion VersionOf(const std::string& path);

}  // namespace platform
