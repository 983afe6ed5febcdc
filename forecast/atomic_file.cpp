/*
 * Replaces a file without ever exposing a half-written target. The bytes go to a uniquely named
 * temporary file beside the target, are flushed, and the temporary is renamed over the target
 * before the folder itself is flushed. RemoveStaleTempFiles finds leftovers by the same name
 * pattern.
 */
#include "forecast/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace {

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    // write may take fewer bytes than asked, so the loop resumes at the offset reached; an
    // interrupted call is retried, any other error fails.
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    // "data/f.xml" gives "data", "/f.xml" gives "/", and a bare "f.xml" gives ".".
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
    // mkostemp fills in the six X's and creates the file with mode 0600; staying in the target's
    // folder keeps the rename on one file system.
    std::string temp = path + kAtomicTempSuffix + "XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // A replaced file keeps its permissions; a new one stays private to the user (0600).
    struct stat old {};
    if (stat(path.c_str(), &old) == 0) fchmod(fd, old.st_mode & 07777);
    // Flushed before the rename, so the target's name never points at data still only in memory.
    const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

void RemoveStaleTempFiles(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const std::string prefix = target.filename().string() + kAtomicTempSuffix;
    std::error_code ec;
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Exactly six characters after the prefix, as mkostemp leaves them; a listing error ends
        // the scan silently.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}
