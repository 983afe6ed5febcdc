#pragma once
// Where the program's parts are. Side by side in one folder (the build tree, an unpacked folder),
// or installed under a prefix: the executables in bin/, the plug-ins and the updater in a
// private library folder (lib/<arch>/nimbrelle/), Skin/ and Languages/ in share/nimbrelle/.
// Worked out from the running executable's own path, so a moved prefix works as well.
#include <string>
#include <vector>

namespace platform {

struct InstallLayout {
    std::string executablePath;  // the running executable, absolute
    // Each folder ends with "/".
    std::string executableFolder;
    std::string pluginFolder;  // the wp*.so plug-ins and the updater
    std::string dataFolder;    // holds Skin/ and Languages/
    std::string updaterPath;   // Peltaro
    bool installed = false;    // under a prefix rather than side by side
};

// The layout around an executable at the given absolute path.
InstallLayout LayoutOf(const std::string& executablePath);
// The layout of the running executable.
InstallLayout ProgramLayout();
// The folders of dataFolder's Skin/ and Languages/ that cannot be listed and read (missing,
// not a folder, no permission), each ending with "/".
std::vector<std::string> UnreadableDataFolders(const std::string& dataFolder);

}  // namespace platform
