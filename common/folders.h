#pragma once
// Well-known folders. Each result ends with "/" and is empty on failure.
#include <string>

// $XDG_DATA_HOME + maker + "/" + product + "/", each part appended only when non-empty and
// created right after it is appended.
std::string AppDataFolder(const std::string& maker, const std::string& product);
// The program's own data folder: AppDataFolder("Quorvane", "Nimbrelle").
std::string ProgramDataFolder();
// Answers of the weather services kept between refreshes: $XDG_CACHE_HOME/Quorvane/Nimbrelle/,
// created when missing.
std::string ProgramCacheFolder();
std::string TempFolder();
std::string PicturesFolder();
std::string DesktopFolder();
// Where panoramas from the maker's gallery are kept: PicturesFolder() + "Nimbrelle Panoramas/"
// (not created here); empty without a pictures folder.
std::string GalleryPanoramaFolder();
// Full path of the module (program or plug-in) that contains the given address; the program
// when null.
std::string ModulePath(const void* addressInModule = nullptr);
// ModulePath cut after its last "/".
std::string ModuleFolder(const void* addressInModule = nullptr);
// A path as stored in the settings ("Panoramas\Panorama 0.jpg") with the file system's
// separators.
std::string NativePath(const std::string& storedPath);
