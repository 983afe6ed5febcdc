/*
 * Picks the skin folder at start-up and keeps the process's skin state: the chosen folders and the
 * parsed skin values, each held in one function-local static that the getters return and the
 * loaders overwrite. SelectSkin builds the default folder from the data folder, replaces the
 * current folder when "SkinName" names a registered skin, publishes the folders, then loads that
 * folder's "Skin.ini" and the language. LoadSkinValues can also run alone; after each parse it may
 * copy the skin's effect levels into the user settings, once per skin change. The installed-skins
 * key maps each skin name to its "SkinDir".
 */
#include "skin/skin_selection.h"

#include <fstream>
#include <iterator>

#include "common/folders.h"
#include "common/registry.h"
#include "platform/core/install_layout.h"
#include "skin/language.h"

namespace {

// A "Skin.ini" is a few hundred bytes; anything far larger is not one.
constexpr std::streamoff kMaxIniSize = 1 << 20;

// Built on first call and shared by GetSkinValues, SelectSkin and LoadSkinValues, so a reference
// from GetSkinValues sees later reloads.
SkinValues& ProcessSkinValues() {
    static SkinValues values;
    return values;
}

SkinFolders& ProcessSkinFolders() {
    static SkinFolders folders;
    return folders;
}

// An empty folder stays empty, so "" + "Skin/" gives a relative "Skin/" rather than "/Skin/".
std::string WithTrailingSeparator(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Returns "" when the file can't be opened, when tellg fails (-1), or when it is empty or over 1
// MiB; ParseSkinValues("") yields all defaults, so each of these cases keeps the default skin
// values.
std::string ReadSmallFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0 || size > kMaxIniSize) return {};
    in.seekg(0);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// After a skin change the new skin's effect levels and its first panorama replace the user's.
void TransferSkinSettings(const SkinValues& values) {
    uint32_t skinSwitch = 0;
    // Nothing is transferred unless the flag can be read and is non-zero.
    if (!RegReadDword(HKEY_CURRENT_USER, kProductKey, "SkinSwitch", &skinSwitch) || skinSwitch == 0)
        return;
    // The flag is reset before the other writes, so the transfer runs at most once per skin change
    // even if a later write fails.
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, "SkinSwitch", 0);
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, "MoonShading",
                  static_cast<uint32_t>(values.MoonShading));
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, "LensFlare",
                  static_cast<uint32_t>(values.LensFlare));
    std::string location;
    // Without a current location only the effect levels are transferred; the city's settings live
    // under kLocationsKey followed by the location name.
    if (RegReadString(HKEY_CURRENT_USER, kProductKey, "LocationName", &location)) {
        const std::string cityKey = std::string(kLocationsKey) + location;
        RegWriteString(HKEY_CURRENT_USER, cityKey, "PanoramaPath", "Panoramas\\Panorama 0.jpg");
        RegWriteDword(HKEY_CURRENT_USER, cityKey, "PanoramaBlur",
                      static_cast<uint32_t>(values.Panorama0DefBlur));
    }
}

}  // namespace

const SkinValues& GetSkinValues() {
    return ProcessSkinValues();
}

const SkinFolders& GetSkinFolders() {
    return ProcessSkinFolders();
}

SkinFolders SelectSkin() {
    return SelectSkin(platform::ProgramLayout().dataFolder);
}

// The folders are stored before the loads so that GetSkinFolders already reports them while the
// values and the language are read.
SkinFolders SelectSkin(const std::string& dataFolder) {
    SkinFolders folders;
    folders.defaultFolder = WithTrailingSeparator(dataFolder) + "Skin/";
    folders.currentFolder = folders.defaultFolder;
    std::string skinName;
    if (RegReadString(HKEY_CURRENT_USER, kProductKey, "SkinName", &skinName)) {
        const std::string dir = InstalledSkinFolder(skinName);
        // The stored folder is converted to a native path before the "/" is added; an unknown name
        // or an empty "SkinDir" keeps the default folder.
        if (!dir.empty()) folders.currentFolder = WithTrailingSeparator(NativePath(dir));
    }
    ProcessSkinFolders() = folders;
    LoadSkinValues(folders.currentFolder);
    LoadLanguage(dataFolder);
    return folders;
}

void LoadSkinValues(const std::string& folder) {
    SkinValues& values = ProcessSkinValues();
    values = ParseSkinValues(ReadSmallFile(WithTrailingSeparator(folder) + "Skin.ini"));
    TransferSkinSettings(values);
}

std::vector<std::string> InstalledSkinNames() {
    std::vector<std::string> names;
    RegEnumSubkeys(HKEY_CURRENT_USER, kSkinsKey, &names);
    return names;
}

// An empty name would address the installed-skins key itself, so it is answered with "" without a
// registry read.
std::string InstalledSkinFolder(const std::string& skinName) {
    std::string dir;
    if (skinName.empty() ||
        !RegReadString(HKEY_CURRENT_USER, std::string(kSkinsKey) + skinName, "SkinDir", &dir))
        return {};
    return dir;
}

bool RegisterInstalledSkin(const std::string& skinName, const std::string& folder) {
    // Rejected for the same reason as in InstalledSkinFolder: an empty name would write "SkinDir"
    // into the installed-skins key itself.
    if (skinName.empty()) return false;
    return RegWriteString(HKEY_CURRENT_USER, std::string(kSkinsKey) + skinName, "SkinDir", folder);
}
