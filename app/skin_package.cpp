/*
 * Installs a downloaded skin package. It finds or creates the skins folder under the program data
 * folder, unpacks the zip there within fixed size limits, and registers the skin once the unpack
 * succeeded. Failures come back as a ZipResult whose error SkinInstallFailureText turns into a
 * language-file message. InstallSkinArchive calls InstalledSkinsFolder on each install, so a
 * removed folder is made again.
 */
#include "app/skin_package.h"

#include <filesystem>

#include "common/folders.h"
#include "common/gallery_list.h"
#include "skin/language.h"
#include "skin/skin_selection.h"

namespace {

constexpr const char* kSkinsFolderName = "Skins";

}  // namespace

std::string SkinNameOfPackage(const std::string& packageFile) {
    // A name that is not plain gives an empty skin name, which InstallSkinArchive refuses before
    // unpacking anything.
    return IsPlainFileName(packageFile) ? SkinNameOf(packageFile) : std::string();
}

std::string InstalledSkinsFolder() {
    const std::string data = ProgramDataFolder();
    // An empty data folder gives an empty result, so nothing is created relative to the working
    // directory.
    if (data.empty()) return {};
    const std::string folder = data + kSkinsFolderName + "/";
    std::error_code ec;
    // Errors of create_directories are ignored; the is_directory check decides, so a folder that
    // already existed still counts.
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec) ? folder : std::string();
}

platform::ZipLimits SkinPackageLimits() {
    platform::ZipLimits limits;
    // 32 MiB per entry (32 << 20 bytes), 128 MiB for the whole package, at most 2000 entries.
    limits.maxEntryBytes = 32u << 20;
    limits.maxTotalBytes = 128u << 20;
    limits.maxEntries = 2000;
    return limits;
}

platform::ZipResult InstallSkinArchive(const std::string& packagePath,
                                       const std::string& skinName) {
    const std::string skins = InstalledSkinsFolder();
    if (skins.empty() || skinName.empty())
        return {platform::ZipError::CannotWrite, {}, "no folder for the skins"};
    platform::ZipUnpackOptions options;
    options.limits = SkinPackageLimits();
    options.requiredFile = "Skin.ini";
    const std::string folder = skins + skinName;
    platform::ZipResult result = platform::UnpackZip(packagePath, folder, options);
    // Registration runs only after a successful unpack; when the store cannot be written the
    // result turns into CannotWrite, so the user sees the write failure text.
    if (result.ok() && !RegisterInstalledSkin(skinName, folder + "/"))
        result = {platform::ZipError::CannotWrite, {}, "the settings store cannot be written"};
    return result;
}

std::string SkinInstallFailureText(platform::ZipError error) {
    switch (error) {
        case platform::ZipError::Unreadable:
            return GetString("skinPackageDamaged",
                             "The skin package is damaged and was not installed.");
        case platform::ZipError::UnsafeEntry:
            return GetString("skinPackageUnsafe",
                             "The skin package holds links or files outside its own folder and "
                             "was not installed.");
        case platform::ZipError::TooLarge:
            return GetString("skinPackageTooLarge",
                             "The skin package is too large and was not installed.");
        case platform::ZipError::MissingFile:
            return GetString("skinPackageNoSkin",
                             "The package holds no skin (Skin.ini is missing) and was not "
                             "installed.");
        // CannotWrite and any other error land here, including both results InstallSkinArchive
        // builds itself.
        default:
            return GetString("skinPackageCannotWrite",
                             "The skin could not be stored in the data folder.");
    }
}
