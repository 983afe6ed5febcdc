#pragma once
// The process-wide image cache: every picture of the program decoded once and kept under the
// name it was asked for. Names are skin-relative paths ("moon", "Clouds\clouds_light",
// "Panoramas\Panorama 0.jpg"), looked up in the current skin folder and then in the default one.
// User-interface thread only.
#include <map>
#include <memory>
#include <string>

#include "graphics/surface.h"

class CImageCache {
  public:
    CImageCache();
    ~CImageCache();
    CImageCache(const CImageCache&) = delete;
    CImageCache& operator=(const CImageCache&) = delete;

    // The folders images are looked up in (a "/" is added when missing). The default skin folder
    // starts as the program's data folder (the install layout's) + "Skin/".
    void SetDefaultSkinFolder(const std::string& folder);
    void SetCurrentSkinFolder(const std::string& folder);
    const std::string& DefaultSkinFolder() const { return defaultFolder_; }
    const std::string& CurrentSkinFolder() const { return currentFolder_; }
    // The flags skin images are loaded with (kImageFlagsDefault).
    void SetImageFlags(unsigned flags) { flags_ = flags; }

    // The cached surface, or the image loaded from the skin folders; null when neither folder
    // has a decodable file (the next request tries again).
    CSurface* GetImage(const std::string& name, int width = -1, int height = -1);
    // The same for an absolute path, which is also the key; no folder or extension is added.
    CSurface* GetImageFile(const std::string& path, int width = -1, int height = -1);
    // Removes the entry and deletes its surface; the next request decodes the file again.
    void ReleaseImage(const std::string& name);
    // The same by surface; clears the caller's pointer. A surface that no entry holds is left
    // alone.
    void ReleaseImage(CSurface*& surface);
    // Path of a skin image in a folder: ".png" is added unless the name's fourth character from
    // the end is a ".".
    static std::string ImagePath(const std::string& folder, const std::string& name);

  private:
    CSurface* LoadSkinImage(const std::string& name, int width, int height);

    std::map<std::string, std::unique_ptr<CSurface>> images_;
    std::string defaultFolder_;
    std::string currentFolder_;
    unsigned flags_;
};

// The program's one cache.
CImageCache& ImageCache();
