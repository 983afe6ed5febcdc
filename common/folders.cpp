/*
 * Resolves the program's folders through the platform layer, creates the data and cache folders on
 * the way, and turns stored paths into this file system's form.
 */
#include "common/folders.h"

#include <sys/stat.h>

#include "platform/core/folders.h"
#include "platform/core/module_loader.h"

std::string AppDataFolder(const std::string& maker, const std::string& product) {
    std::string folder = platform::DataHome();
    if (folder.empty()) return {};
    platform::MakeFolders(folder);
    // Each non-empty part is added to the base and made at once with mode 0700 (owner only).
    // mkdir's result is not checked, so a folder that already exists does not stop the chain.
    for (const std::string* part : {&maker, &product}) {
        if (part->empty()) continue;
        folder += *part + "/";
        mkdir(folder.c_str(), 0700);
    }
    return folder;
}

std::string ProgramDataFolder() {
    return AppDataFolder("Quorvane", "Nimbrelle");
}
std::string ProgramCacheFolder() {
    std::string folder = platform::CacheHome();
    if (folder.empty()) return {};
    folder += "Quorvane/Nimbrelle/";
    // Unlike AppDataFolder, the whole chain is made by MakeFolders, and the result is empty when
    // that fails.
    return platform::MakeFolders(folder) ? folder : std::string();
}
std::string TempFolder() {
    return platform::TempDir();
}
std::string PicturesFolder() {
    return platform::PicturesDir();
}
std::string DesktopFolder() {
    return platform::DesktopDir();
}
std::string GalleryPanoramaFolder() {
    const std::string pictures = PicturesFolder();
    return pictures.empty() ? std::string() : pictures + "Nimbrelle Panoramas/";
}

std::string ModulePath(const void* addressInModule) {
    return platform::ModulePathOf(addressInModule);
}

std::string ModuleFolder(const void* addressInModule) {
    const std::string path = ModulePath(addressInModule);
    const auto slash = path.rfind('/');
    // The slash is kept: "/opt/app/lib/x.so" gives "/opt/app/lib/". A path with no slash, or an
    // empty one, gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NativePath(const std::string& storedPath) {
    std::string path = storedPath;
    // Only the separators change, one for one, so the length and every other character stay as
    // stored.
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}
