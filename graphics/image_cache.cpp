/*
 * Maps request names to owned surfaces, loading each on its first request and handing out plain
 * pointers that stay valid until the entry is released. Skin names are resolved by ImagePath
 * against the current folder, then the default one, and stored under the name as asked. Absolute
 * paths are keys in the same map, and folders given to the setters pass through NativePath and
 * WithSlash.
 */
#include "graphics/image_cache.h"

#include "common/folders.h"
#include "graphics/image_loader.h"
#include "platform/core/install_layout.h"

namespace {

std::string WithSlash(const std::string& folder) {
    // A trailing backslash is replaced by '/' rather than followed by one.
    if (folder.empty() || folder.back() == '/') return folder;
    if (folder.back() == '\\') return folder.substr(0, folder.size() - 1) + "/";
    return folder + "/";
}

}  // namespace

CImageCache::CImageCache() : flags_(kImageFlagsDefault) {
    defaultFolder_ = platform::ProgramLayout().dataFolder + "Skin/";
    currentFolder_ = defaultFolder_;
}

CImageCache::~CImageCache() = default;

void CImageCache::SetDefaultSkinFolder(const std::string& folder) {
    defaultFolder_ = WithSlash(NativePath(folder));
}

void CImageCache::SetCurrentSkinFolder(const std::string& folder) {
    currentFolder_ = WithSlash(NativePath(folder));
}

std::string CImageCache::ImagePath(const std::string& folder, const std::string& name) {
    std::string path = WithSlash(folder) + NativePath(name);
    // "moon" becomes "moon.png"; "Panorama 0.jpg" is kept as is.
    if (name.size() < 4 || name[name.size() - 4] != '.') path += ".png";
    return path;
}

CSurface* CImageCache::LoadSkinImage(const std::string& name, int width, int height) {
    auto surface = std::make_unique<CSurface>();
    // LoadImageFile leaves the surface untouched on failure, so the same fresh surface serves the
    // second folder.
    if (!LoadImageFile(*surface, ImagePath(currentFolder_, name), width, height, flags_) &&
        !LoadImageFile(*surface, ImagePath(defaultFolder_, name), width, height, flags_)) {
        return nullptr;
    }
    CSurface* result = surface.get();
    images_[name] = std::move(surface);
    return result;
}

CSurface* CImageCache::GetImage(const std::string& name, int width, int height) {
    auto it = images_.find(name);
    // A hit ignores width and height: the size of the first load is what every later request gets.
    if (it != images_.end() && it->second) return it->second.get();
    return LoadSkinImage(name, width, height);
}

CSurface* CImageCache::GetImageFile(const std::string& path, int width, int height) {
    auto it = images_.find(path);
    if (it != images_.end() && it->second) return it->second.get();
    auto surface = std::make_unique<CSurface>();
    if (!LoadImageFile(*surface, NativePath(path), width, height, flags_)) return nullptr;
    CSurface* result = surface.get();
    images_[path] = std::move(surface);
    return result;
}

void CImageCache::ReleaseImage(const std::string& name) {
    // Destroys the surface; pointers handed out for this name no longer point to a live surface.
    images_.erase(name);
}

void CImageCache::ReleaseImage(CSurface*& surface) {
    for (auto it = images_.begin(); it != images_.end(); ++it) {
        // Erasing invalidates the iterator, so the loop stops at the first match; a null pointer
        // matches nothing.
        if (surface && it->second.get() == surface) {
            images_.erase(it);
            break;
        }
    }
    surface = nullptr;
}

CImageCache& ImageCache() {
    static CImageCache cache;
    return cache;
}
