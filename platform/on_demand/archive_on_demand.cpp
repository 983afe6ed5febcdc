// libarchive for the program, loaded when a skin package is first unpacked, so that the library
// and the XML and compression libraries behind it stay out of memory until then. Built like
// libcurl's on-demand definitions (curl_on_demand.cpp): each function forwards to the one of
// the same name in the library; without the library every call fails as libarchive reports a
// failure.
#include <archive.h>
#include <archive_entry.h>

#include "library_on_demand.h"

namespace {

using on_demand::Resolve;

struct ArchiveLibrary {
    archive* (*readNew)();
    int (*supportZipSeekable)(archive*);
    int (*openFilename)(archive*, const char*, size_t);
    int (*openMemory)(archive*, const void*, size_t);
    int (*nextHeader)(archive*, archive_entry**);
    la_ssize_t (*readData)(archive*, void*, size_t);
    int (*readFree)(archive*);
    const char* (*errorString)(archive*);
    __LA_MODE_T (*entryFiletype)(archive_entry*);
    const char* (*entryHardlink)(archive_entry*);
    const char* (*entryPathname)(archive_entry*);
    const char* (*entrySymlink)(archive_entry*);
    bool loaded;
};

ArchiveLibrary Load() {
    ArchiveLibrary a{};
    void* h = on_demand::Open("libarchive.so.13");
    if (h == nullptr) return a;
    a.loaded = on_demand::Complete(
        "libarchive.so.13",
        Resolve(h, "archive_read_new", a.readNew) &&
            Resolve(h, "archive_read_support_format_zip_seekable", a.supportZipSeekable) &&
            Resolve(h, "archive_read_open_filename", a.openFilename) &&
            Resolve(h, "archive_read_open_memory", a.openMemory) &&
            Resolve(h, "archive_read_next_header", a.nextHeader) &&
            Resolve(h, "archive_read_data", a.readData) &&
            Resolve(h, "archive_read_free", a.readFree) &&
            Resolve(h, "archive_error_string", a.errorString) &&
            Resolve(h, "archive_entry_filetype", a.entryFiletype) &&
            Resolve(h, "archive_entry_hardlink", a.entryHardlink) &&
            Resolve(h, "archive_entry_pathname", a.entryPathname) &&
            Resolve(h, "archive_entry_symlink", a.entrySymlink));
    return a;
}

// Loaded at the first call, from whichever thread makes it.
const ArchiveLibrary& Lib() {
    static const ArchiveLibrary library = Load();
    return library;
}

}  // namespace

extern "C" {

archive* archive_read_new() {
    return Lib().loaded ? Lib().readNew() : nullptr;
}

int archive_read_support_format_zip_seekable(archive* a) {
    return Lib().loaded ? Lib().supportZipSeekable(a) : ARCHIVE_FATAL;
}

int archive_read_open_filename(archive* a, const char* path, size_t blockSize) {
    return Lib().loaded ? Lib().openFilename(a, path, blockSize) : ARCHIVE_FATAL;
}

int archive_read_open_memory(archive* a, const void* data, size_t size) {
    return Lib().loaded ? Lib().openMemory(a, data, size) : ARCHIVE_FATAL;
}

int archive_read_next_header(archive* a, archive_entry** entry) {
    return Lib().loaded ? Lib().nextHeader(a, entry) : ARCHIVE_FATAL;
}

la_ssize_t archive_read_data(archive* a, void* buffer, size_t size) {
    return Lib().loaded ? Lib().readData(a, buffer, size) : ARCHIVE_FATAL;
}

int archive_read_free(archive* a) {
    return Lib().loaded ? Lib().readFree(a) : ARCHIVE_FATAL;
}

const char* archive_error_string(archive* a) {
    return Lib().loaded ? Lib().errorString(a) : "libarchive is not available";
}

// Entries exist only when the library is there.
__LA_MODE_T archive_entry_filetype(archive_entry* entry) {
    return Lib().entryFiletype(entry);
}

const char* archive_entry_hardlink(archive_entry* entry) {
    return Lib().entryHardlink(entry);
}

const char* archive_entry_pathname(archive_entry* entry) {
    return Lib().entryPathname(entry);
}

const char* archive_entry_symlink(archive_entry* entry) {
    return Lib().entrySymlink(entry);
}

}  // extern "C"
