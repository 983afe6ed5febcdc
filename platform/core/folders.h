#pragma once
// The user's well-known folders, from the XDG variables (so tests point them at a temporary
// folder). Each result ends with "/" and is empty when it cannot be found.
#include <string>

namespace platform {

std::string DataHome();     // $XDG_DATA_HOME, else ~/.local/share
std::string ConfigHome();   // $XDG_CONFIG_HOME, else ~/.config
std::string CacheHome();    // $XDG_CACHE_HOME, else ~/.cache
std::string RuntimeDir();   // $XDG_RUNTIME_DIR, else a private folder in the temp folder
std::string TempDir();      // $TMPDIR, else /tmp
std::string PicturesDir();  // the user's pictures folder
std::string DesktopDir();   // the user's desktop folder
// Creates a folder and its parents; true when it exists afterwards.
bool MakeFolders(const std::string& path);

}  // namespace platform
