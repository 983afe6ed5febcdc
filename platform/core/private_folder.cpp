/*
 * Makes private folders through mkdtemp, which creates a uniquely named mode-0700 folder, and ties
 * each PrivateFolder's lifetime to removing it.
 */
#include "platform/core/private_folder.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/core/folders.h"

namespace platform {

std::string MakePrivateFolder(const std::string& prefix) {
    std::string path = prefix + "XXXXXX";
    if (::mkdtemp(path.data()) == nullptr) return {};
    return path;
}

PrivateFolder::PrivateFolder(const std::string& prefix) {
    const std::string folder = MakePrivateFolder(TempDir() + prefix + "-");
    if (!folder.empty()) path_ = folder + "/";
}

PrivateFolder::~PrivateFolder() {
    // A folder that could not be made left path_ empty, so nothing is removed.
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace platform
