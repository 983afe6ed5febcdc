#include "platform/core/private_folder.h"

#include <stdlib.h>

namespace platform {

std::string MakePrivateFolder(const std::string& prefix) {
    std::string path = prefix + "XXXXXX";
    if (::mkdtemp(path.data()) == nullptr) return {};
    return path;
}

}  // namespace platform
