/*
 * Locates, reads, parses and creates the shared forecast file. ReadCapped reads only regular files
 * under the size cap. ReadForecastText then strips a byte-order mark and sorts out blank files,
 * and ParseForecastText runs the shape check before TinyXML parses the bytes in legacy encoding.
 * LoadForecastCity parses just one city's element when ScanForecastOutline succeeds, otherwise the
 * whole document. Writes go through WriteFileAtomically.
 */
#include "forecast/forecast_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "common/folders.h"
#include "forecast/atomic_file.h"
#include "forecast/forecast_outline.h"
#include "forecast/xml_shape_check.h"

namespace {

enum class ReadResult { Read, Missing, Failed };

ReadResult ReadCapped(const std::string& path, std::string* bytes) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Only ENOENT counts as Missing; a permission error or any other open failure is Failed.
    if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat info {};
    // Checked before reading, so a file over kMaxForecastFileSize, or a folder, device or pipe, is
    // never loaded.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<unsigned long long>(info.st_size) > kMaxForecastFileSize) {
        close(fd);
        return ReadResult::Failed;
    }
    bytes->resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    bool failed = false;
    while (done < bytes->size()) {
        const ssize_t n = read(fd, bytes->data() + done, bytes->size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        // A read of 0 means the file ended early; an error keeps what was read but reports Failed.
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(fd);
    bytes->resize(done);  // a file that shrank meanwhile reads as what was there
    return failed ? ReadResult::Failed : ReadResult::Read;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

std::string ForecastFilePath() {
    const std::string folder = ProgramDataFolder();
    // The folder and the file name are joined as they stand, with no separator added.
    return folder.empty() ? std::string() : folder + kForecastFileName;
}

std::string ForecastLockPath(const std::string& forecastPath) {
    return forecastPath + ".lock";
}

ForecastLoad ReadForecastText(const std::string& path, std::string* text) {
    text->clear();
    switch (ReadCapped(path, text)) {
        case ReadResult::Missing:
            return ForecastLoad::Missing;
        case ReadResult::Failed:
            return ForecastLoad::Broken;
        case ReadResult::Read:
            break;
    }
    if (text->compare(0, 3, "\xEF\xBB\xBF") == 0) text->erase(0, 3);
    // A file holding only a byte-order mark is empty by now and so reads as Empty.
    return IsBlank(*text) ? ForecastLoad::Empty : ForecastLoad::Loaded;
}

ForecastLoad ParseForecastText(const std::string& text, TiXmlDocument* doc) {
    doc->Clear();
    if (!XmlShapeIsSafe(text)) return ForecastLoad::Broken;
    // The declaration names code page 1251; the bytes are taken as they are, never as UTF-8.
    doc->Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    // doc is cleared on failure, so callers never keep a partly built tree.
    if (doc->Error() || doc->RootElement() == nullptr) {
        doc->Clear();
        return ForecastLoad::Broken;
    }
    return ForecastLoad::Loaded;
}

ForecastLoad LoadForecastDocument(const std::string& path, TiXmlDocument* doc) {
    doc->Clear();
    std::string text;
    const ForecastLoad state = ReadForecastText(path, &text);
    return state == ForecastLoad::Loaded ? ParseForecastText(text, doc) : state;
}

TiXmlElement* ParseElementText(std::string_view text, TiXmlDocument* doc) {
    doc->Clear();
    const std::string source(text);
    doc->Parse(source.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    return doc->Error() ? nullptr : doc->RootElement();
}

std::string PrintElementText(const TiXmlElement& element, int depth) {
    TiXmlPrinter printer;
    printer.SetIndent("    ");
    element.Accept(&printer);
    std::string text = printer.Str();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    std::string indent(1, '\n');
    // Depth 3 indents each following line by 8 spaces, and depth 1 or less adds none; the printer
    // already indents children relative to the element.
    indent.append(4 * static_cast<size_t>(depth > 0 ? depth - 1 : 0), ' ');
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    size_t from = 0;
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1) {
        out.append(text, from, at - from);
        out += indent;
    }
    out.append(text, from, std::string::npos);
    return out;
}

const TiXmlElement* LoadForecastCity(const std::string& path, const std::string& providerElement,
                                     const std::string& cityElement, TiXmlDocument* doc) {
    doc->Clear();
    std::string text;
    if (ReadForecastText(path, &text) != ForecastLoad::Loaded) return nullptr;
    // Span 0 is taken as the root, the provider is searched among its children and the city among
    // the provider's. A negative index means not found. Only the city's own bytes are parsed.
    if (const auto spans = ScanForecastOutline(text)) {
        const int provider = FindChildSpan(*spans, 0, providerElement);
        const int city = provider < 0 ? -1 : FindChildSpan(*spans, provider, cityElement);
        if (city < 0) return nullptr;
        const ElementSpan& s = (*spans)[city];
        return ParseElementText(std::string_view(text).substr(s.start, s.end - s.start), doc);
    }
    // Not in the writers' own form: the whole document decides.
    if (ParseForecastText(text, doc) != ForecastLoad::Loaded) return nullptr;
    const TiXmlElement* provider = doc->RootElement()->FirstChildElement(providerElement);
    return provider ? provider->FirstChildElement(cityElement) : nullptr;
}

bool CreateForecastFile(const std::string& path) {
    return WriteFileAtomically(path, kInitialForecastContent);
}

bool MoveBrokenForecastFile(const std::string& path, const SystemTime& now) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, ".broken-%04u%02u%02u-%02u%02u%02u", now.year, now.month,
                  now.day, now.hour, now.minute, now.second);
    // Up to 999 names are tried, so false means every one was taken. lstat skips any existing
    // entry, a dangling link included, because rename would replace it.
    for (int n = 1; n < 1000; ++n) {
        std::string target = path + stamp;
        if (n > 1) target.append(1, '-').append(std::to_string(n));
        struct stat info {};
        if (lstat(target.c_str(), &info) == 0) continue;
        return rename(path.c_str(), target.c_str()) == 0;
    }
    return false;
}
