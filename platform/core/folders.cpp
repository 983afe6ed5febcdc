/*
 * Finds the user's folders from XDG and TMPDIR variables, falling back to fixed places under the
 * home folder, and from Qt's standard locations. Each result goes through WithSlash, so a found
 * path ends with "/" and a missing one stays empty.
 */
#include "platform/core/folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

std::string WithSlash(std::string path) {
    // An empty path stays empty rather than becoming "/", so a failed lookup never points at the
    // root folder.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string Home() {
    // An unset or empty HOME falls back to the password database entry of the current user.
    if (const char* home = getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

std::string FromEnv(const char* name, const char* homeRelative) {
    // Only an absolute value is accepted; a relative or empty variable falls back to the
    // home-relative folder, e.g. "/home/ana" + "/.local/share".
    if (const char* value = getenv(name); value && value[0] == '/') return WithSlash(value);
    const std::string home = Home();
    return home.empty() ? std::string() : WithSlash(home + homeRelative);
}

std::string Standard(QStandardPaths::StandardLocation location) {
    return WithSlash(QStandardPaths::writableLocation(location).toStdString());
}

}  // namespace

std::string DataHome() {
    return FromEnv("XDG_DATA_HOME", "/.local/share");
}
std::string ConfigHome() {
    return FromEnv("XDG_CONFIG_HOME", "/.config");
}
std::string CacheHome() {
    return FromEnv("XDG_CACHE_HOME", "/.cache");
}

std::string RuntimeDir() {
    if (const char* value = getenv("XDG_RUNTIME_DIR"); value && value[0] == '/')
        return WithSlash(value);
    // A per-user private folder, as the runtime folder would be.
    const std::string dir = TempDir() + "nimbrelle-" + std::to_string(getuid()) + "/";
    // The result of mkdir is not checked: a folder left by an earlier call makes it fail
    // harmlessly, and the path is returned either way.
    mkdir(dir.c_str(), 0700);
    return dir;
}

std::string TempDir() {
    if (const char* value = getenv("TMPDIR"); value && value[0] == '/') return WithSlash(value);
    return "/tmp/";
}

std::string PicturesDir() {
    return Standard(QStandardPaths::PicturesLocation);
}
std::string DesktopDir() {
    return Standard(QStandardPaths::DesktopLocation);
}

bool MakeFolders(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The answer comes from is_directory, not from create_directories, so a folder that already
    // existed also gives true.
    return std::filesystem::is_directory(path, ec);
}

}  // namespace platform
