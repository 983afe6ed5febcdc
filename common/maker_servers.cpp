/*
 * Builds the program's request URLs. Each server base comes from an environment variable when it
 * is set and not empty, else from a built-in default, and JoinUrl attaches a fixed or per-item
 * path to it. Content URLs pick a folder by kind and percent-encode the item name; thumbnail URLs
 * rename the item first. Every call reads the environment again, so a changed variable takes
 * effect on the next URL built.
 */
#include "common/maker_servers.h"

#include <cstdlib>

#include "common/url.h"

namespace {

std::string FromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // A variable that is unset and one set to the empty string both give the fallback.
    return value && *value ? std::string(value) : std::string(fallback);
}

const char* Folder(ContentKind kind) {
    // Any kind other than Panoramas gets the skins folder.
    return kind == ContentKind::Panoramas ? "/panoramas/" : "/skins/";
}

}  // namespace

std::string ReportServer() {
    return FromEnvironment("NIMBRELLE_REPORT_SERVER", "http://report.quorvane.com/");
}
std::string VersionServer() {
    return FromEnvironment("NIMBRELLE_VERSION_SERVER", "http://www.quorvane.com/");
}
std::string DownloadServer() {
    return FromEnvironment("NIMBRELLE_DOWNLOAD_SERVER", "http://www.quorvane.com/");
}
std::string ContentServer() {
    return FromEnvironment("NIMBRELLE_CONTENT_SERVER", "http://content.quorvane.com/");
}

std::string JoinUrl(const std::string& base, const std::string& path) {
    size_t end = base.size();
    while (end > 0 && base[end - 1] == '/') --end;
    size_t start = 0;
    while (start < path.size() && path[start] == '/') ++start;
    return base.substr(0, end) + "/" + path.substr(start);
}

std::string ReportRequestBase() {
    return JoinUrl(ReportServer(), "log.php?id=");
}
std::string VersionFileUrl() {
    return JoinUrl(VersionServer(), "/downloads/nimbrelle.ver");
}
std::string SetupDownloadUrl() {
    return JoinUrl(DownloadServer(), "/downloads/nimbrelle_setup.exe");
}
std::string PackageDownloadUrl() {
    return JoinUrl(DownloadServer(), "/downloads/orvella.cab");
}
std::string HomePageUrl() {
    // An empty path leaves the base with exactly one trailing '/'.
    return JoinUrl(DownloadServer(), "");
}

std::string ContentListUrl(ContentKind kind) {
    return JoinUrl(ContentServer(), std::string(Folder(kind)) + "list.txt");
}

std::string ContentItemUrl(ContentKind kind, const std::string& item) {
    // Only the item is encoded; the folder keeps its slashes.
    return JoinUrl(ContentServer(), Folder(kind) + EncodePathSegment(item));
}

std::string ThumbnailName(const std::string& item) {
    std::string name;
    for (const char c : item) {
        // Every dot is replaced, not just the last: "a.b.png" becomes "a_resize.b_resize.png".
        if (c == '.')
            name += "_resize.";
        else
            name += c;
    }
    return name;
}

std::string ContentThumbUrl(ContentKind kind, const std::string& item) {
    // The thumbnail name is built first and then encoded like any other item.
    return ContentItemUrl(kind, ThumbnailName(item));
}
