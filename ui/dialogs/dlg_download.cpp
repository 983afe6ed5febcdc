/*
 * Runs a modal download dialog: a panel with a progress bar over the blurred background, fed by
 * status messages that a transfer posts to the dialog window. Forecast and location modes go
 * through the weather provider; the other modes start a file transfer to the path chosen by
 * DestinationPath. Each status message arrives through OnOtherMessage and goes to OnStatus, which
 * updates the progress, reports and shows failures, or finishes. Finish, Abort and ShowFailure set
 * the process-wide result that Run returns, while the panel can be dragged or pushed and springs
 * back by its timer.
 */
#include "ui/dialogs/dlg_download.h"

#include <filesystem>

#include "common/error_stage.h"
#include "common/folders.h"
#include "common/gallery_list.h"
#include "common/http_transfer.h"
#include "common/maker_servers.h"
#include "forecast/forecast_document.h"
#include "graphics/gfx_engine.h"
#include "platform/core/file_version.h"
#include "platform/core/notify_target.h"
#include "platform/core/process.h"
#include "platform/gui/messages.h"
#include "providers/weather_provider_interface.h"
#include "ui/controls/pointer_state.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/dialogs/dialog_math.h"

namespace {

// The outcome of the latest Run, readable during and after it; each Run and each dialog resets it
// to kDownloadRunning.
int g_result = kDownloadRunning;

RevealFileFunction& Reveal() {
    static RevealFileFunction reveal = [](const std::string& path) {
        // The default opens the folder that holds the file, not the file itself.
        platform::ShellOpenFile(std::filesystem::path(path).parent_path().string(), false);
    };
    return reveal;
}

std::string WithSlash(std::string folder) {
    // An empty folder stays empty, so the joined path becomes the bare file name.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

int DownloadResultCell() {
    return g_result;
}

void SetRevealFileFunction(RevealFileFunction reveal) {
    Reveal() = std::move(reveal);
}

int CDlgDownload::Run(IWeatherProvider* provider, int mode, const std::string& text,
                      bool overDesktop, const std::string& destinationFolder) {
    g_result = kDownloadRunning;
    // An unknown mode shows no dialog and returns kDownloadRunning.
    if (!GetDownloadModeInfo(mode)) return g_result;
    {
        // Scoped so that the dialog is destroyed, with its closing fade and the host's resume,
        // before the result is returned.
        CDlgDownload dialog(provider, mode, text, overDesktop, destinationFolder);
        dialog.PrepareBackground();
        dialog.DoModal();
    }
    return g_result;
}

CDlgDownload::CDlgDownload(IWeatherProvider* provider, int mode, const std::string& text,
                           bool overDesktop, const std::string& destinationFolder)
    : CDlgLite(overDesktop),
      panel_(mode, displayWidth_, displayHeight_, scale_),
      provider_(provider),
      mode_(mode),
      text_(text),
      destinationFolder_(destinationFolder) {
    SetErrorStage("ERROR_DLG_FAILED_DOWNLOAD", "");
    if (const DownloadModeInfo* info = GetDownloadModeInfo(mode)) AppendErrorStage(info->tag);
    g_result = kDownloadRunning;
    statusMessage_ = RegisterMessage("SM_INTERNET_STATUS");
    // The content range is a single point at the panel's resting y, so any drag or push is pulled
    // back to it.
    restY_ = panel_.rect().y;
    inertia_.contentTop = restY_;
    inertia_.contentBottom = restY_;
}

CDlgDownload::~CDlgDownload() = default;

void CDlgDownload::OnLoopEnded() {
    // A transfer still running when the loop ends without a result (the program is closing)
    // must not post to a window that is about to go, nor outlive its plug-in.
    if (transfer_) {
        AbortTransfer(transfer_);
        FreeTransfer(transfer_);
        transfer_ = nullptr;
    }
    // The mode comparisons rely on the order of the modes: up to kDownloadLocations the provider
    // does the work, and from kDownloadPackage on a file transfer does. The provider is aborted
    // here only when no result was set, since Finish has already aborted it otherwise.
    if (g_result == kDownloadRunning && mode_ <= kDownloadLocations && provider_)
        provider_->Abort();
}

std::string CDlgDownload::DestinationPath() const {
    // A chosen destination folder applies only to panoramas and skins; for example, folder "pics"
    // and text "a.jpg" give "pics/a.jpg".
    if (!destinationFolder_.empty() && (mode_ == kDownloadPanorama || mode_ == kDownloadSkin))
        return WithSlash(destinationFolder_) + text_;
    switch (mode_) {
        case kDownloadPackage:
            return WithSlash(DesktopFolder()) + "orvella.cab";
        case kDownloadSetup:
            return WithSlash(DesktopFolder()) + "nimbrelle_setup.exe";
        case kDownloadPanorama: {
            const std::string folder = GalleryPanoramaFolder();
            // With no panorama folder the path is empty, which Start treats as a failure.
            return folder.empty() ? std::string() : folder + text_;
        }
        case kDownloadSkin:
            return WithSlash(DesktopFolder()) + text_;
        default:
            return {};
    }
}

bool CDlgDownload::Start() {
    const NotifyTarget* notify = dialog_.notifyTarget();
    switch (mode_) {
        case kDownloadForecast:
            // A null request from the provider counts as a failure to start.
            return provider_ && provider_->RequestForecast(notify, nullptr) != nullptr;
        case kDownloadLocations:
            return provider_ && provider_->RequestSearch(notify, text_.c_str()) != nullptr;
        default:
            break;
    }
    std::string url;
    if (mode_ == kDownloadPackage) url = PackageDownloadUrl();
    if (mode_ == kDownloadSetup) url = SetupDownloadUrl();
    // A name from the content list must stay a plain file name inside its folder.
    if (mode_ == kDownloadPanorama || mode_ == kDownloadSkin) {
        if (!IsPlainFileName(text_)) return false;
        url = ContentItemUrl(
            mode_ == kDownloadPanorama ? ContentKind::Panoramas : ContentKind::Skins, text_);
    }
    const std::string dest = DestinationPath();
    if (mode_ == kDownloadPanorama) {
        if (dest.empty()) return false;  // no pictures folder
        std::error_code ec;
        // create_directories reports into ec instead of throwing; the result is not checked here.
        std::filesystem::create_directories(std::filesystem::path(dest).parent_path(), ec);
    }
    // The transfer is held here until Finish, Abort or OnLoopEnded frees it.
    transfer_ = StartFileTransfer(url, dest, notify, 0, 0);
    return transfer_ != nullptr;
}

intptr_t CDlgDownload::OnInitDialog(platform::Window* window) {
    CDlgLite::OnInitDialog(window);
    inertia_.bounce = true;
    // The timer starts before Start, so the panel's spring runs from the first frame.
    dialog_.StartTimer([this] { OnTimer(); });
    Redraw();
    // A failed start ends the dialog with 0 and leaves the result at kDownloadRunning.
    if (!Start()) EndDialog(0);
    return 1;
}

void CDlgDownload::Redraw() {
    backdrop_.DrawBackground();
    // The mirror line follows the panel's resting bottom, restY_ plus its height, not its dragged
    // position.
    SetMirrorLine(restY_ + panel_.rect().height);
    panel_.Draw();
    Present();
}

void CDlgDownload::OnTimer() {
    // While the pointer is held, the drag moves the panel and the inertia waits.
    if (ControlPointer().pointerState != 0) return;
    bool stop = false;
    const int y = panel_.rect().y;
    // The panel's y is given as both the top and the bottom; the returned offset moves the panel,
    // and stop ends the timer below.
    ScrollBy(inertia_.Step(y, y, &stop));
    Redraw();
    if (stop) dialog_.StopTimer();
}

void CDlgDownload::ScrollBy(int dy) {
    if (dy == 0) return;
    Area r = panel_.rect();
    r.y += dy;
    panel_.SetRect(r);
}

void CDlgDownload::OnStatus(uint32_t status, HttpTransfer* transfer) {
    // Only our own transfer's messages count (a provider's transfer for modes 0 and 1).
    if (mode_ >= kDownloadPackage && transfer != transfer_) return;
    if (!transfer) return;
    // Statuses up to kHttpBadStatus are failures, and kHttpBadStatus itself is shown as refused.
    if (status <= kHttpBadStatus) {
        const DownloadModeInfo* info = GetDownloadModeInfo(mode_);
        const uint32_t error = transfer->lastError.load();
        std::string url = mode_ >= kDownloadPackage ? transfer->url : "";
        // A transfer with no single URL falls back to the first of its list.
        if (url.empty() && !transfer->urls.empty()) url = transfer->urls.front();
        std::string data;
        if (mode_ <= kDownloadLocations)
            data = std::string(provider_ ? provider_->GetProviderName() : "") + " " + url;
        else if (mode_ <= kDownloadSetup)
            data = url;
        else
            data = text_ + " " + url;
        ReportDialogError(info->failureCode, data, static_cast<int32_t>(error));
        ShowFailure(error, status == kHttpBadStatus);
        return;
    }
    if (status == kHttpProgress) {
        const uint32_t length = transfer->contentLength.load();
        // With a known length, the page's bytes count against it; without one, the running total
        // is passed with a length of 0.
        const uint32_t bytes =
            length != 0 ? transfer->pageBytes.load() : transfer->totalBytes.load();
        panel_.progress().OnProgress(bytes, length, panel_.TrackLength());
        panel_.Compose(nullptr);
        Redraw();
        return;
    }
    if (status == kHttpComplete) {
        panel_.progress().state = kStatusOk;
        panel_.Compose(nullptr);
        Redraw();
        if (mode_ == kDownloadForecast && provider_) {
            // The provider writes nothing for pages it could not read (its consistency report
            // tells why): the refresh failed although every page arrived.
            const std::string path = ForecastFilePath();
            const platform::FileVersion before = platform::VersionOf(path);
            provider_->ParseForecast();
            const platform::FileVersion after = platform::VersionOf(path);
            // A forecast file that is missing or unchanged after parsing counts as a failure with
            // error 0.
            if (!after.exists || after == before) {
                ShowFailure(0);
                return;
            }
        }
        // Package and setup files are shown in their folder once they have arrived.
        if (mode_ == kDownloadPackage || mode_ == kDownloadSetup) Reveal()(DestinationPath());
        Finish(kDownloadFinished);
    }
    // 5 (file error) and 6 (aborted): the user decides; an abort has ended the dialog already.
}

void CDlgDownload::ShowFailure(uint32_t error, bool refused) {
    panel_.progress().state = kStatusError;
    panel_.progress().error = error;
    panel_.progress().refused = refused;
    panel_.Compose(nullptr);
    Redraw();
    {
        // The error stays readable; nothing else is handled meanwhile.
        platform::DispatchHold hold;
        platform::AnimationSleep(kFailureDisplayMs);
    }
    // After the pause a failure always finishes with kDownloadFailed, so the dialog does not stay
    // open.
    Finish(kDownloadFailed);
}

void CDlgDownload::Finish(int result) {
    if (transfer_) {
        FreeTransfer(transfer_);
        transfer_ = nullptr;
    }
    // A provider's worker may still be on its way out of its last post into this window, which
    // goes as soon as the loop ends: wait for it. A finished transfer keeps its text.
    if (mode_ <= kDownloadLocations && provider_) provider_->Abort();
    g_result = result;
    EndDialog(result);
}

void CDlgDownload::Abort() {
    AppendErrorStage("Abort()");
    if (mode_ <= kDownloadLocations) {
        if (provider_) provider_->Abort();
    } else if (transfer_) {
        AbortTransfer(transfer_);
        FreeTransfer(transfer_);
        transfer_ = nullptr;
    }
    // kDownloadCancelled is set both in the cell and as the loop's code; later EndDialog calls
    // keep this code, because End acts only once.
    g_result = kDownloadCancelled;
    EndDialog(kDownloadCancelled);
}

void CDlgDownload::Reorient() {
    // Abort ends the dialog first with kDownloadCancelled; the base's ReorientClose then only adds
    // the breadcrumb and the no-fade flag, because its own End is ignored.
    Abort();
    CDlgLite::Reorient();
}

intptr_t CDlgDownload::OnLButtonDown(uintptr_t, intptr_t point) {
    const int x = GetXLParam(point);
    const int y = GetYLParam(point);
    // The timer stops so the inertia does not move the panel under the pointer.
    dialog_.StopTimer();
    PointerDown(x, y);
    pressX_ = curX_ = x;
    pressY_ = curY_ = y;
    panel_.OnPress(x, y);
    Redraw();
    return 0;
}

intptr_t CDlgDownload::OnLButtonUp(uintptr_t, intptr_t point) {
    const int x = GetXLParam(point);
    const int y = GetYLParam(point);
    PointerUp();
    const bool clicked = panel_.OnRelease(x, y);
    // A click released on child 1 of the panel cancels the download, as Escape does.
    if (clicked && panel_.releasedChild() == 1) {
        Abort();
        return 0;
    }
    // Otherwise the timer restarts, so the spring pulls the panel back to restY_.
    inertia_.CheckRange(panel_.rect().y, panel_.rect().y);
    Redraw();
    dialog_.StartTimer([this] { OnTimer(); });
    return 0;
}

intptr_t CDlgDownload::OnMouseMove(uintptr_t, intptr_t point) {
    if (ControlPointer().pointerState == 0) return 0;
    const int x = GetXLParam(point);
    const int y = GetYLParam(point);
    // The panel moves by the pointer's travel since the last move; from y 300 to 310 it moves 10
    // down.
    ScrollBy(y - curY_);
    curX_ = x;
    curY_ = y;
    PointerMoved(x, y);
    Redraw();
    return 0;
}

intptr_t CDlgDownload::OnMouseWheel(uintptr_t wParam, intptr_t) {
    // The wheel delta is the signed high word of wParam; for example, -120 becomes VK_DOWN.
    const int delta = static_cast<int16_t>(HiWord(wParam));
    return OnKeyDown(delta < 0 ? VK_DOWN : VK_UP, 0);
}

intptr_t CDlgDownload::OnKeyDown(uint32_t key, intptr_t) {
    if (key != VK_UP && key != VK_DOWN) return 0;
    // As in the other dialogs: the keys give the panel a push, and the spring brings it back.
    const float step = static_cast<float>(Scaled(10, scale_));
    inertia_.velocity = key == VK_UP ? step : -step;
    inertia_.bounce = true;
    dialog_.StartTimer([this] { OnTimer(); });
    return 0;
}

intptr_t CDlgDownload::OnKeyUp(uint32_t key, intptr_t) {
    // Escape cancels the transfer and sets kDownloadCancelled instead of the base's plain
    // EndDialog(0); the key is reported as handled either way.
    if (key == VK_ESCAPE) Abort();
    return 1;
}

intptr_t CDlgDownload::OnOtherMessage(platform::Window* window, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam) {
    // A registered id of 0 is never matched, so message 0 is not taken for a status message.
    if (message == statusMessage_ && statusMessage_ != 0) {
        OnStatus(static_cast<uint32_t>(wParam), reinterpret_cast<HttpTransfer*>(lParam));
        return 1;
    }
    return CDlgLite::OnOtherMessage(window, message, wParam, lParam);
}
