// The maker's gallery opened from the main window and from the settings dialog: a panorama is
// downloaded into the pictures folder (unless it is there already) and used; a skin package is
// handed to the skin installation.
#include <filesystem>

#include "app/orvella.h"
#include "common/folders.h"
#include "ui/dialogs/dlg_download.h"
#include "ui/dialogs/dlg_gallery.h"

std::string COrvella::PanoramaFromGallery() {
    const std::string name = CDlgGallery::Run(ContentKind::Panoramas, false);
    const std::string folder = GalleryPanoramaFolder();
    if (name.empty() || folder.empty()) return {};
    const std::string path = folder + name;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;  // fetched before
    if (CDlgDownload::Run(nullptr, kDownloadPanorama, name, false) != kDownloadFinished) return {};
    return path;
}

std::string COrvella::SkinFromGallery() {
    const std::string package = CDlgGallery::Run(ContentKind::Skins, false);
    return package.empty() ? std::string() : InstallSkinPackage(package);
}

void COrvella::BrowsePanoramaOnWebCommand() {
    const std::string path = PanoramaFromGallery();
    if (!path.empty()) UsePanoramaFile(path);
}
