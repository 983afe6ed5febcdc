#pragma once
// The maker's four servers and the paths the program asks them for. Each base URL has a
// built-in default and can be replaced through the environment (NIMBRELLE_REPORT_SERVER,
// NIMBRELLE_VERSION_SERVER, NIMBRELLE_DOWNLOAD_SERVER, NIMBRELLE_CONTENT_SERVER), e.g.
// "http://127.0.0.1:8123" for a stand-in server.
#include <string>

std::string ReportServer();
std::string VersionServer();
std::string DownloadServer();
std::string ContentServer();

// base + "/" + path with exactly one "/" between them, whether or not the base ends with one or
// the path starts with one.
std::string JoinUrl(const std::string& base, const std::string& path);

// The report request before its query values: report server + "log.php?id=".
std::string ReportRequestBase();
std::string VersionFileUrl();      // "/downloads/nimbrelle.ver"
std::string SetupDownloadUrl();    // "/downloads/nimbrelle_setup.exe"
std::string PackageDownloadUrl();  // "/downloads/orvella.cab"
std::string HomePageUrl();         // the download server's root

// The gallery's kinds of content.
enum class ContentKind { Panoramas, Skins };
std::string ContentListUrl(ContentKind kind);  // "/skins/list.txt"
// "/skins/" + item, the item's name percent-encoded ("Blue Sky.zip" -> "Blue%20Sky.zip").
std::string ContentItemUrl(ContentKind kind, const std::string& item);
// The thumbnail: the item's name with every "." replaced by "_resize." ("x.jpg" ->
// "x_resize.jpg").
std::string ContentThumbUrl(ContentKind kind, const std::string& item);
std::string ThumbnailName(const std::string& item);
