#pragma once
// Choosing the skin at start-up: its folder, its values and the language that follows it.
// Folders are native paths ending in "/".
#include <string>
#include <vector>

#include "skin/skin_values.h"

struct SkinFolders {
    std::string defaultFolder;  // data folder + "Skin/": fallback images, DeviceSkin.bmp
    std::string currentFolder;  // the selected skin's folder (the default skin's when none)
};

// The skin values of the process: defaults until LoadSkinValues or SelectSkin ran.
const SkinValues& GetSkinValues();
// The folders chosen by the last SelectSkin (empty before).
const SkinFolders& GetSkinFolders();

// Determines the folders from "SkinName" and the installed-skins key, loads the skin values and
// then the language (LoadLanguage). Run once when the main window is created.
SkinFolders SelectSkin();
// The same with an explicit data folder, the one that holds Skin/ and Languages/ (ending in "/";
// the installed layout's data folder by default).
SkinFolders SelectSkin(const std::string& dataFolder);

// Resets the process's skin values to their defaults and reads folder + "Skin.ini" over them.
// A missing or unreadable file keeps the defaults. When the settings hold a non-zero
// "SkinSwitch" (another skin was just picked), the skin's MoonShading and LensFlare are written
// into the settings, and the current city's panorama is reset to "Panoramas\Panorama 0.jpg"
// with the skin's Panorama0DefBlur; "SkinSwitch" then reads 0, so this happens once.
void LoadSkinValues(const std::string& folder);

// Names of the skins installed under the installed-skins key, in the store's order.
std::vector<std::string> InstalledSkinNames();
// The folder of an installed skin ("SkinDir", as stored); empty when it is not installed.
std::string InstalledSkinFolder(const std::string& skinName);
// Registers an installed skin: "SkinDir" = folder under the installed-skins key + name.
bool RegisterInstalledSkin(const std::string& skinName, const std::string& folder);
