// The new-version check after a refresh and on the user's request.
#include "app/new_version_check.h"
#include "app/orvella.h"
#include "common/error_report.h"
#include "common/error_stage.h"
#include "platform/gui/message_box.h"
#include "skin/language.h"
#include "ui/dialogs/dlg_download.h"
#include "ui/dialogs/dlg_new_version.h"

namespace {

std::string WithProductName(std::string text) {
    const std::string placeholder = "%PRODUCT_NAME%";
    const size_t at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), "NIMBRELLE");
    return text;
}

}  // namespace

void COrvella::CheckForNewVersion(bool manual) {
    SetBusyCursor(true);
    SetErrorStage("ERROR_CHECK_FOR_UPDATES", "");
    const std::string answer = FetchVersionAnswer();
    ClearErrorStage();
    SetBusyCursor(false);

    const VersionVerdict verdict = JudgeVersionAnswer(kProgramVersion, answer);
    if (verdict != VersionVerdict::Newer) {
        // An automatic check never speaks unless there is something new.
        if (!manual) return;
        platform::MessageBoxQuestion question;
        question.title = GetString("msgUpdatesChecking", "Checking for updates");
        question.text =
            verdict == VersionVerdict::UpToDate
                ? WithProductName(
                      GetString("versionNotAvail", "You have latest Version of %PRODUCT_NAME%."))
                : GetString("versionNoAnswer",
                            "The update server did not answer. Please try again later.");
        platform::ShowMessageBox(frame_.get(), question);
        return;
    }
    // An automatic check may find the main window hidden: the dialog then lies over the desktop.
    const bool overDesktop = !manual;
    ShowFrame();
    const std::string version = VersionFromAnswer(answer).value_or(answer);
    if (CDlgNewVersion::Run(version, overDesktop) == CDlgNewVersion::kDownload)
        CDlgDownload::Run(nullptr, kDownloadSetup, "", overDesktop);
}
