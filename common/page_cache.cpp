/*
 * Keeps a fetched answer on disk as two files: the body at path and its Expires and Last-Modified
 * headers in path + ".meta". It also tells whether a copy is still fresh. Storing deletes the meta
 * file first, then writes the body and then the meta, each through a temporary file renamed into
 * place. Reading needs both files, so a store that stops partway leaves no meta file and reads as
 * no cache.
 */
#include "common/page_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/core/http_client.h"

namespace {

bool ReadFile(const std::string& path, std::string* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    *bytes = out.str();
    // Only a hard stream error fails; reaching end of file is expected.
    return !in.bad();
}

// Writes a unique temporary file beside path and renames it onto path.
bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
    std::string temporary = path + ".XXXXXX";
    // mkostemp replaces the six X's with a unique suffix and creates the file; O_CLOEXEC keeps the
    // descriptor out of child processes.
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A short write continues from where it stopped and one interrupted by a signal is
        // retried; any other error, or a write of zero bytes, ends the loop as a failure.
        if (n > 0)
            done += static_cast<size_t>(n);
        else if (!(n < 0 && errno == EINTR))
            ok = false;
    }
    // fchmod and close run even after a failed write, so the descriptor is always closed; ok stays
    // false once any step fails.
    ok = ::fchmod(fd, 0600) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

std::string HeaderValue(const std::string& meta, const std::string& name) {
    std::istringstream in(meta);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + ": ", 0) == 0) return line.substr(name.size() + 2);
    return {};
}

// Header values never hold a line break; one that did would forge another line.
std::string OneLine(const std::string& value) {
    return value.substr(0, value.find_first_of("\r\n"));
}

}  // namespace

std::optional<CachedPage> ReadCachedPage(const std::string& path) {
    if (path.empty()) return std::nullopt;
    CachedPage page;
    std::string meta;
    // The meta file is written last: without it the body may belong to an older answer.
    if (!ReadFile(path + ".meta", &meta) || !ReadFile(path, &page.body)) return std::nullopt;
    page.expires = HeaderValue(meta, "Expires");
    page.lastModified = HeaderValue(meta, "Last-Modified");
    return page;
}

bool StoreCachedPage(const std::string& path, const CachedPage& page) {
    if (path.empty()) return false;
    ::unlink((path + ".meta").c_str());
    const std::string meta = "Expires: " + OneLine(page.expires) +
                             "\nLast-Modified: " + OneLine(page.lastModified) + "\n";
    return WriteFileAtomically(path, page.body) && WriteFileAtomically(path + ".meta", meta);
}

bool CachedPageFresh(const std::string& expires, int64_t nowUtc) {
    const int64_t until = platform::ParseHttpDate(expires);
    // A negative parse result counts as stale, and so does the exact expiry second.
    return until >= 0 && nowUtc < until;
}
