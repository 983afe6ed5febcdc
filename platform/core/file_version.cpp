/*
 * Reads a file's inode and modification time with stat, giving a default FileVersion with exists
 * false when the path is empty or cannot be stat'ed.
 */
#include "platform/core/file_version.h"

#include <sys/stat.h>

namespace platform {

FileVersion VersionOf(const std::string& path) {
    struct stat st {};
    if (path.empty() || stat(path.c_str(), &st) != 0) return {};
    return {true, static_cast<unsigned long long>(st.st_ino), st.st_mtim.tv_sec,
            st.st_mtim.tv_nsec};
}

}  // namespace platform
