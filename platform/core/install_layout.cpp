/*
 * Works out where the program's private files live from the executable's own path. FindPrefix
 * decides whether the executable's folder belongs to an installed prefix; if so, plugins and data
 * come from the configured folders under that prefix, otherwise everything sits beside the
 * executable, as in a build tree. UnreadableDataFolders then checks the data folders the program
 * needs.
 */
#include "platform/core/install_layout.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/module_loader.h"

// The build sets these to the install folders relative to the prefix.
#ifndef NIMBRELLE_INSTALL_BINDIR
#define NIMBRELLE_INSTALL_BINDIR "bin"
#endif
#ifndef NIMBRELLE_INSTALL_PLUGINDIR
#define NIMBRELLE_INSTALL_PLUGINDIR "lib/nimbrelle"
#endif
#ifndef NIMBRELLE_INSTALL_DATADIR
#define NIMBRELLE_INSTALL_DATADIR "share/nimbrelle"
#endif

namespace platform {

namespace {

// Each folder has a leading and trailing slash, e.g. "/lib/nimbrelle/", so matching and appending
// to a prefix without its final "/" needs no extra separators.
const std::string kBinDir = std::string("/") + NIMBRELLE_INSTALL_BINDIR + "/";
const std::string kPluginDir = std::string("/") + NIMBRELLE_INSTALL_PLUGINDIR + "/";
const std::string kDataDir = std::string("/") + NIMBRELLE_INSTALL_DATADIR + "/";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The prefix (without its final "/") when the folder is one of the installed ones; the bin
// folder counts only with the installed private folders beside it, since the build tree's
// run-time folder is a "bin/" as well.
bool FindPrefix(const std::string& folder, std::string* prefix) {
    // The folder must end with "/"; for "/usr/lib/nimbrelle/" the prefix becomes "/usr".
    if (EndsWith(folder, kPluginDir)) {
        *prefix = folder.substr(0, folder.size() - kPluginDir.size());
        return true;
    }
    if (!EndsWith(folder, kBinDir)) return false;
    const std::string candidate = folder.substr(0, folder.size() - kBinDir.size());
    // For "/usr/bin/" the prefix "/usr" is accepted when "/usr/lib/nimbrelle/" or
    // "/usr/share/nimbrelle/" is a folder.
    if (!IsFolder(candidate + kPluginDir) && !IsFolder(candidate + kDataDir)) return false;
    *prefix = candidate;
    return true;
}

}  // namespace

InstallLayout LayoutOf(const std::string& executablePath) {
    InstallLayout layout;
    layout.executablePath = executablePath;
    const auto slash = executablePath.rfind('/');
    layout.executableFolder =
        slash == std::string::npos ? std::string("./") : executablePath.substr(0, slash + 1);
    std::string prefix;
    layout.installed = FindPrefix(layout.executableFolder, &prefix);
    if (layout.installed) {
        layout.pluginFolder = prefix + kPluginDir;
        // For "/usr/bin/nimbrelle" with an installed layout, plugins come from
        // "/usr/lib/nimbrelle/" and data from "/usr/share/nimbrelle/".
        layout.dataFolder = prefix + kDataDir;
    } else {
        layout.pluginFolder = layout.executableFolder;
        layout.dataFolder = layout.executableFolder;
    }
    // The updater always sits in the plugin folder, which outside an install is the executable's
    // own folder.
    layout.updaterPath = layout.pluginFolder + "Peltaro";
    return layout;
}

InstallLayout ProgramLayout() {
    return LayoutOf(ExecutablePath());
}

std::vector<std::string> UnreadableDataFolders(const std::string& dataFolder) {
    std::vector<std::string> unreadable;
    for (const char* name : {"Skin/", "Languages/"}) {
        const std::string folder = dataFolder + name;
        // A folder counts as unreadable when it is missing, is not a folder, or lacks read or
        // search permission, since both are needed to list and open its files.
        if (!IsFolder(folder) || access(folder.c_str(), R_OK | X_OK) != 0)
            unreadable.push_back(folder);
    }
    return unreadable;
}

}  // namespace platform
