#pragma once
// Fresh folders for files on their way in (downloads, unpacking), which no other user can enter.
#include <string>

namespace platform {

// Creates a new folder named prefix + six random characters with mode 0700 and returns its
// path (no trailing separator); empty on failure. The prefix's folder must exist.
std::string MakePrivateFolder(const std::string& prefix);

}  // namespace platform
