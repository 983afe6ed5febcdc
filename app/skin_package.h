#pragma once
// Skin packages from the maker's gallery: a zip file holding "Skin.ini" and the skin's images,
// installed into the user's data folder and registered under the installed-skins key, where the
// settings dialog lists it and the skin selection at start-up finds it.
#include <string>

#include "platform/archive/zip_archive.h"

// The skin's name of a package file of the gallery list: the text before its first "."
// ("Aqua.zip" -> "Aqua"). Empty when the file name is not a plain name (a separator, a control
// character, a leading ".", longer than 255 bytes), so nothing comes before its first ".".
std::string SkinNameOfPackage(const std::string& packageFile);

// The folder of the installed skins, $XDG_DATA_HOME/Quorvane/Nimbrelle/Skins/ (created); empty
// when it cannot be made.
std::string InstalledSkinsFolder();

// The limits of a skin package: far above any skin's images, far below a full disk.
platform::ZipLimits SkinPackageLimits();

// Unpacks the package into InstalledSkinsFolder() + skinName, replacing an older copy of the
// skin only when the new one is complete, and registers it ("SkinDir" = that folder + "/").
platform::ZipResult InstallSkinArchive(const std::string& packagePath, const std::string& skinName);

// What the user is told when a package could not be installed (language file texts).
std::string SkinInstallFailureText(platform::ZipError error);
