/*
 * Unpacks a zip archive, read from a file or from memory, into a folder as one step. Unpack makes
 * a temporary folder beside the target and has an Extractor read the entries through libarchive,
 * checking names, entry types, counts and sizes against the options before writing each plain file
 * or folder below it. Only when every entry succeeded is the finished folder put in the target's
 * place; on any failure the temporary folder is removed. The ZipResult names the kind of error,
 * the entry and the library's or system's message.
 */
#include "platform/archive/zip_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <locale.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/private_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Limits on a whole entry name and on each of its components, in bytes.
constexpr size_t kMaxNameBytes = 1024;
constexpr size_t kMaxComponentBytes = 255;
// One block size serves both reading the archive and copying entry data.
constexpr size_t kBlockBytes = 64 * 1024;

using ArchivePtr = std::unique_ptr<archive, int (*)(archive*)>;
using Opener = std::function<int(archive*)>;

ZipResult Fail(ZipError error, std::string entry = {}, std::string detail = {}) {
    return ZipResult{error, std::move(entry), std::move(detail)};
}

std::string LibraryWords(archive* a) {
    const char* words = archive_error_string(a);
    return words ? words : "";
}

// The entry's name as a relative path below the target ("a/b"), or false when it could point
// anywhere else. Backslashes count as separators, as Windows tools write them.
bool SafeRelativePath(const char* raw, std::string* out) {
    // Cleared first, so a rejected name leaves out empty.
    out->clear();
    if (raw == nullptr) return false;
    std::string name(raw);
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    for (char& c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Any control character or DEL rejects the whole name.
        if (u < 0x20 || u == 0x7f) return false;
        if (c == '\\') c = '/';
    }
    // Checked after the backslash conversion, so a leading backslash is rejected as well.
    if (name.front() == '/') return false;
    size_t start = 0;
    // The <= lets the part after the last slash be read: "a//./b/" gives the parts "a", "", ".",
    // "b" and "" and the path "a/b"; "./" gives an empty path.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        // A ".." anywhere rejects the name rather than being resolved.
        if (part == ".." || part.size() > kMaxComponentBytes) return false;
        if (!out->empty()) *out += '/';
        *out += part;
    }
    return true;
}

// A place that exists already where the archive wants another kind of thing is the archive's
// fault (a name given twice, a file where a folder must be); anything else is the disk's.
ZipError WriteFailure(int error) {
    // EEXIST comes from the exclusive open on a name given twice, ENOTDIR when a file stands where
    // a folder is needed.
    return error == EEXIST || error == ENOTDIR || error == EISDIR ? ZipError::UnsafeEntry
                                                                  : ZipError::CannotWrite;
}

// Loops over short writes and retries on EINTR; a write of 0 bytes counts as failure so the loop
// cannot spin forever.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// libarchive turns names into the locale's character set, and in the C locale every name
// beyond ASCII would be lost: this thread speaks UTF-8 while it unpacks.
class Utf8Names {
  public:
    // When the locale cannot be made, utf8_ is null and the thread keeps its current locale.
    Utf8Names() : utf8_(::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{})) {
        if (utf8_) previous_ = ::uselocale(utf8_);
    }
    ~Utf8Names() {
        // Puts back the locale the thread had before; nothing was changed when utf8_ is null.
        if (!utf8_) return;
        ::uselocale(previous_);
        ::freelocale(utf8_);
    }
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;

  private:
    locale_t utf8_;
    locale_t previous_ = LC_GLOBAL_LOCALE;
};

// Writes the entries of one archive below folder_, reusing one block buffer and counting bytes
// over all entries in totalBytes_.
class Extractor {
  public:
    Extractor(const std::string& folder, const ZipUnpackOptions& options)
        : folder_(folder), options_(options), block_(kBlockBytes) {}

    ZipResult Run(const Opener& open) {
        // Lives for the whole run, so every header is read with UTF-8 names and the locale comes
        // back on every return.
        const Utf8Names utf8;
        ArchivePtr a(archive_read_new(), archive_read_free);
        if (!a) return Fail(ZipError::CannotWrite, {}, "out of memory");
        // Zip only, read through its central directory (which names what is really there).
        archive_read_support_format_zip_seekable(a.get());
        if (open(a.get()) != ARCHIVE_OK)
            return Fail(ZipError::Unreadable, {}, LibraryWords(a.get()));
        // An empty requiredFile requires nothing.
        bool foundRequired = options_.requiredFile.empty();
        uint32_t entries = 0;
        for (;;) {
            archive_entry* entry = nullptr;
            const int r = archive_read_next_header(a.get(), &entry);
            if (r == ARCHIVE_EOF) break;
            if (r != ARCHIVE_OK) return Fail(ZipError::Unreadable, {}, LibraryWords(a.get()));
            const char* raw = archive_entry_pathname(entry);
            const std::string shown = raw ? raw : "";
            // Counted before the name is checked, so each header counts: with maxEntries 2 the
            // third header fails.
            if (++entries > options_.limits.maxEntries)
                return Fail(ZipError::TooLarge, shown, "too many entries");
            std::string relative;
            if (!SafeRelativePath(raw, &relative))
                return Fail(ZipError::UnsafeEntry, shown, "name outside the folder");
            // Links and any type but plain file or folder stop the whole unpack rather than being
            // skipped.
            const mode_t type = archive_entry_filetype(entry);
            if (archive_entry_hardlink(entry) || archive_entry_symlink(entry) ||
                (type != AE_IFREG && type != AE_IFDIR))
                return Fail(ZipError::UnsafeEntry, shown, "not a plain file or folder");
            ZipResult written = type == AE_IFDIR ? MakeFolder(relative, shown)
                                                 : WriteFile(a.get(), relative, shown);
            if (!written.ok()) return written;
            // A folder of that name is not the file the package must hold.
            if (type == AE_IFREG && relative == options_.requiredFile) foundRequired = true;
        }
        // The missing required file is named as the entry.
        if (!foundRequired) return Fail(ZipError::MissingFile, options_.requiredFile);
        return {};
    }

  private:
    ZipResult MakeFolder(const std::string& relative, const std::string& shown) {
        if (relative.empty()) return {};  // "./": the target itself
        std::error_code ec;
        // An existing folder is no error, so a folder named twice or already made as a file's
        // parent passes; a file in the way fails through WriteFailure.
        fs::create_directories(fs::path(folder_) / relative, ec);
        if (ec) return Fail(WriteFailure(ec.value()), shown, ec.message());
        return {};
    }

    ZipResult WriteFile(archive* a, const std::string& relative, const std::string& shown) {
        // A file named "./" or similar would land on the target itself.
        if (relative.empty()) return Fail(ZipError::UnsafeEntry, shown, "a file without a name");
        const fs::path path = fs::path(folder_) / relative;
        // A file's folders may have no entries of their own, so they are made first.
        if (const size_t slash = relative.rfind('/'); slash != std::string::npos) {
            ZipResult parent = MakeFolder(relative.substr(0, slash), shown);
            if (!parent.ok()) return parent;
        }
        // Never over something that is there, never through a link, never executable.
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return Fail(WriteFailure(errno), shown, std::strerror(errno));
        // fsync runs only after a full copy, and the file is closed on every path.
        ZipResult result = CopyData(a, fd, shown);
        if (result.ok() && options_.durable && ::fsync(fd) != 0)
            result = Fail(ZipError::CannotWrite, shown, std::strerror(errno));
        ::close(fd);
        return result;
    }

    ZipResult CopyData(archive* a, int fd, const std::string& shown) {
        uint64_t entryBytes = 0;
        for (;;) {
            // Returns 0 at the end of the entry and a negative number on error.
            const la_ssize_t n = archive_read_data(a, block_.data(), block_.size());
            if (n == 0) return {};
            if (n < 0) return Fail(ZipError::Unreadable, shown, LibraryWords(a));
            // The limits count the bytes actually unpacked, not sizes the archive declares, and
            // are checked before a block is written: with a limit of 100,000 the second 64 KiB
            // block brings 131,072 and fails unwritten.
            entryBytes += static_cast<uint64_t>(n);
            totalBytes_ += static_cast<uint64_t>(n);
            if (entryBytes > options_.limits.maxEntryBytes)
                return Fail(ZipError::TooLarge, shown, "entry over its size limit");
            if (totalBytes_ > options_.limits.maxTotalBytes)
                return Fail(ZipError::TooLarge, shown, "archive over its size limit");
            // A partly written file stays in the temporary folder, which Unpack removes.
            if (!WriteAll(fd, block_.data(), static_cast<size_t>(n)))
                return Fail(ZipError::CannotWrite, shown, std::strerror(errno));
        }
    }

    const std::string folder_;
    // The options must outlive the extractor; Unpack's caller holds them throughout.
    const ZipUnpackOptions& options_;
    std::vector<char> block_;
    uint64_t totalBytes_ = 0;
};

// Makes the folder's list of entries durable; errors are ignored.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Puts the finished folder in the target's place; an old target goes as a whole. On success the
// temporary path no longer exists.
bool ReplaceFolder(const std::string& temporary, const std::string& target, std::string* why) {
    std::error_code ec;
    // With no target, one rename puts the folder in place.
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // With a target, the two are swapped in one step and the temporary path then holds the old
    // target; failure to remove it is ignored.
    if (errno == EEXIST &&
        ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        fs::remove_all(temporary, ec);  // now the old target
        return true;
    }
    // EINVAL and ENOSYS mean the file system or kernel lacks these flags; any other error is
    // reported.
    if (errno != EINVAL && errno != ENOSYS) {
        *why = std::strerror(errno);
        return false;
    }
    // A file system without the atomic forms: move the old target aside first.
    const std::string old = temporary + ".old";
    // hadTarget is false when there was nothing to move aside, and then nothing is moved back.
    const bool hadTarget = ::rename(target.c_str(), old.c_str()) == 0;
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        *why = std::strerror(errno);
        if (hadTarget) ::rename(old.c_str(), target.c_str());
        return false;
    }
    if (hadTarget) fs::remove_all(old, ec);
    return true;
}

ZipResult Unpack(const Opener& open, const std::string& targetFolder,
                 const ZipUnpackOptions& options) {
    // Trailing slashes go, but "/" stays itself: "data/pkg/" becomes "data/pkg".
    std::string target = targetFolder;
    while (target.size() > 1 && target.back() == '/') target.pop_back();
    // "/" has no last component and is refused.
    if (target.empty() || fs::path(target).filename().empty())
        return Fail(ZipError::CannotWrite, {}, "no target folder");
    // The temporary folder is named after the target plus kZipUnpackTempSuffix, so the renames
    // below stay beside the target.
    const std::string temporary = MakePrivateFolder(target + kZipUnpackTempSuffix);
    if (temporary.empty()) return Fail(ZipError::CannotWrite, {}, std::strerror(errno));
    ZipResult result = Extractor(temporary, options).Run(open);
    if (result.ok()) {
        // When durable, the unpacked folder is synced before the swap and the target's parent
        // after it.
        if (options.durable) SyncFolder(temporary);
        std::string why;
        if (!ReplaceFolder(temporary, target, &why)) result = Fail(ZipError::CannotWrite, {}, why);
        if (options.durable) SyncFolder(fs::path(target).parent_path().string());
    }
    std::error_code ec;
    // Any failure, the swap included, removes the temporary folder; after a successful swap it no
    // longer exists.
    if (!result.ok()) fs::remove_all(temporary, ec);
    return result;
}

}  // namespace

// The archive is read from the file in blocks of kBlockBytes.
ZipResult UnpackZip(const std::string& archivePath, const std::string& targetFolder,
                    const ZipUnpackOptions& options) {
    return Unpack(
        [&](archive* a) { return archive_read_open_filename(a, archivePath.c_str(), kBlockBytes); },
        targetFolder, options);
}

// The data is read in place and must stay valid until this returns.
ZipResult UnpackZipFromMemory(const void* data, size_t size, const std::string& targetFolder,
                              const ZipUnpackOptions& options) {
    return Unpack([&](archive* a) { return archive_read_open_memory(a, data, size); }, targetFolder,
                  options);
}

}  // namespace platform
