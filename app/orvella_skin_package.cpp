// A skin package from the maker's gallery: download, safe unpack, registration.
#include <filesystem>

#include "app/main_log.h"
#include "app/orvella.h"
#include "app/skin_package.h"
#include "platform/core/private_folder.h"
#include "platform/gui/message_box.h"
#include "skin/language.h"
#include "ui/dialogs/dlg_download.h"

namespace {

void TellUser(platform::Window* owner, const std::string& text) {
    platform::MessageBoxQuestion question;
    question.title = GetString("skinPackageTitle", "Installing a skin");
    question.text = text;
    platform::ShowMessageBox(owner, question);
}

}  // namespace

std::string COrvella::InstallSkinPackage(const std::string& packageFile) {
    const std::string name = SkinNameOfPackage(packageFile);
    if (name.empty()) {
        MainLog().Log("Skin package refused: \"" + packageFile + "\" is no package name", true);
        TellUser(frame_.get(),
                 GetString("skinPackageBadName", "This is not the name of a skin package."));
        return {};
    }
    // The package goes into a private folder beside the installed skins (the same file system
    // as its destination, out of other users' reach) and is removed once unpacked.
    const std::string skins = InstalledSkinsFolder();
    const std::string download =
        skins.empty() ? "" : platform::MakePrivateFolder(skins + ".download-");
    if (download.empty()) {
        TellUser(frame_.get(), SkinInstallFailureText(platform::ZipError::CannotWrite));
        return {};
    }
    std::string installed;
    const int result = CDlgDownload::Run(nullptr, kDownloadSkin, packageFile, false, download);
    if (result == kDownloadFinished) {
        const platform::ZipResult unpacked = InstallSkinArchive(download + "/" + packageFile, name);
        if (unpacked.ok()) {
            installed = name;
            MainLog().Log("Skin installed: " + name, true);
        } else {
            const std::string data = packageFile + " " + unpacked.entry + " " + unpacked.detail;
            MainLog().Log("Skin package refused: " + data, true);
            MainLog().Report("ERROR_CANT_INSTALL_SKIN", data, kNoWindowsError);
            TellUser(frame_.get(), SkinInstallFailureText(unpacked.error));
        }
    } else if (result != kDownloadCancelled) {
        // The dialog showed the transfer's error code for a moment; say it in words as well.
        TellUser(frame_.get(), GetString("skinPackageNoDownload",
                                         "The skin could not be downloaded. Please try again "
                                         "later."));
    }
    std::error_code ec;
    std::filesystem::remove_all(download, ec);
    return installed;
}
