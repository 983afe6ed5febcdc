#pragma once
// Fresh folders for files on their way in (downloads, unpacking, thumbnails), which no other
// user can enter.
#include <string>

namespace platform {

// Creates a new folder named prefix + six random characters with mode 0700 and returns its
// path (no trailing separator); empty on failure. The prefix's folder must exist.
std::string MakePrivateFolder(const std::string& prefix);

// A private folder in the temporary folder for files that must not outlive their owner: made
// at construction, removed with everything in it at destruction.
class PrivateFolder {
  public:
    // "<temp folder><prefix>-XXXXXX"; path() is empty when it could not be made.
    explicit PrivateFolder(const std::string& prefix);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // Ends with "/"; empty when there is no folder.
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace platform
