#include "app/orvella.h"

#include <cstdio>

#include "app/main_log.h"
#include "app/screen_record.h"
#include "app/settings.h"
#include "common/error_stage.h"
#include "common/exception_names.h"
#include "common/registry.h"
#include "platform/core/clock.h"
#include "platform/core/install_layout.h"
#include "platform/core/memory_release.h"
#include "platform/core/notify_target.h"
#include "skin/language.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/dialogs/dialog_window.h"

COrvella::COrvella() = default;

COrvella::~COrvella() {
    Release();
}

void COrvella::SetScreenshotMode(bool on) {
    screenshotMode_ = on;
    singleInstance_ = !on;
}

void COrvella::Release() {
    if (window_) window_->KillTimer(kAnimationTimer);
    // Dialogs opened later must not reach windows that are gone.
    if (window_ && GetDialogHost().view == window_) SetDialogHost(DialogHost{});
    // The close is over: a program started again in this process opens dialogs as usual.
    EndDialogsQuitting();
    tray_.Remove();
    trayAdded_ = false;
    presenter_.SetWindow(nullptr);
    // The inner window lies inside the frame: it goes first.
    CApplication::Release();
    frame_.reset();
}

int COrvella::OnInit() {
    MainLog().SetScreen(TheScreen().width, TheScreen().height);
    MainLog().ReportPrevious();
    // Without them the program runs on its built-in defaults and English texts; say where they
    // were expected.
    for (const std::string& folder :
         platform::UnreadableDataFolders(platform::LayoutOf(instance_).dataFolder)) {
        const std::string text = "cannot read the folder " + folder + ", using built-in defaults";
        std::fprintf(stderr, "Nimbrelle: %s\n", text.c_str());
        MainLog().Log(text, true);
    }

    SetErrorStage("ERROR_BASEAPP_INIT_FAILED", "");
    CApplication::OnInit();

    SetErrorStage("ERROR_WINMGL_FAILED", "");
    // A failure leaves the stage set: the next start reports it.
    if (!InitGraphics()) return 0;
    SetUpDialogHost();

    SetErrorStage("ERROR_APP_INIT_FAILED", "");
    LoadCaptionButtons();
    SetInitialState();
    SetUpScene();
    // Stored as PerfIndex at the first start only.
    scene_.MeasurePerfIndex(false);
    backlightOffMessage_ = RegisterMessage("SM_BACKLIGHT_OFF");
    backlightOnMessage_ = RegisterMessage("SM_BACKLIGHT_ON");
    internetStatusMessage_ = RegisterMessage("SM_INTERNET_STATUS");

    const Settings settings = LoadSettings();
    siUnits_ = settings.siUnits;
    weatherIn6Hours_ = settings.weatherIn6Hours;
    extendedDate_ = settings.extendedDate;
    dateFormat_ = settings.dateFormat;
    checkForUpdates_ = settings.checkForUpdates;
    moonShading_ = settings.moonShading;
    lensFlareAlpha_ = settings.lensFlareAlpha;
    pinned_ = settings.pinned;
    scene_.SetMoonShading(moonShading_);
    scene_.SetLensFlareMax(lensFlareAlpha_);
    BuildPanels();
    SetUpNavigation();

    // The cities, the current one with its forecast, picture and start position, and the
    // scene state of its week.
    locations_ = LocationList(GetString(kPlaceholderCityTextKey, kPlaceholderCityText));
    locations_.LoadAll();
    SwitchLocation();
    scene_.RenderFrame(false);
    PresentBackBuffer();
    UpdateTrayTip();

    ClearErrorStage();
    // Start-up decoded and resampled every picture through temporaries.
    platform::ReturnFreeMemory();
    if (frame_) frame_->SetTimer(kStartUpOverTimer, kStartUpOverMs);

    if (!commandLine_.minimized && !screenshotMode_) ShowFrame();
    return 1;
}

void COrvella::SetInitialState() {
    swipeThreshold_ = static_cast<uint8_t>(30.0f * TheScreen().scale + 0.5f);
    active_ = false;
    periodScheme_ = false;
    blurIndex_ = 3;
    shading_ = 0.8f;
    pageWidth_ = clientArea_.width;
    pageHeight_ = clientArea_.height;
    nav_.SetThresholds(dragThreshold(), swipeThreshold_);
    nav_.SetInputEnabled(true);
    nav_.SetPageSize(pageWidth_, pageHeight_);
}

void COrvella::OnScreenChange() {
    // Open dialogs point at the panels and draw into the back buffer: the rebuild waits until
    // the last one has closed.
    if (OpenDialogCount() > 0) {
        screenChangePending_ = true;
        return;
    }
    screenChangePending_ = false;
    SetErrorStage("ERROR_REORIENTATION_FAILED", "");
    if (window_) window_->Enable(false);
    StopAnimation();
    CApplication::OnScreenChange();
    InitGraphics();
    pageWidth_ = clientArea_.width;
    pageHeight_ = clientArea_.height;
    // The scroll follows the shown day and period at the new page size.
    nav_.SetPageSize(pageWidth_, pageHeight_);
    // The scene follows the new size: placement, lens flare, the panorama at the new width.
    scene_.SetSceneSize(pageWidth_, pageHeight_);
    scene_.SetScroll(nav_.scrollX(), nav_.scrollY());
    BuildPanels();
    scene_.LoadPanorama(blurIndex_);
    scene_.RenderFrame(false);
    PresentBackBuffer();
    if (window_) window_->Enable(true);
    if (IsFrameShown()) StartAnimation();
    ClearErrorStage();
}

void COrvella::OnHandlerException(uint32_t message) {
    const HandlerException& e = LastHandlerException();
    const std::string data = ExceptionReportData(NamedException{e.name, e.address}, message);
    MainLog().Log("ERROR_EXCEPTION " + data, true);
    MainLog().Report("ERROR_EXCEPTION", data, kNoWindowsError);
}

intptr_t COrvella::OnActivate(uintptr_t wParam, intptr_t) {
    active_ = LoWord(wParam) != 0;
    return 0;
}

intptr_t COrvella::OnRButtonUp(uintptr_t, intptr_t) {
    const platform::Point at = platform::CursorPos();
    ShowPopupMenu(at.x, at.y);
    return 0;
}

intptr_t COrvella::OnPaint(uintptr_t, intptr_t lParam) {
    presenter_.Paint(reinterpret_cast<platform::Painter*>(lParam));
    return 0;
}

intptr_t COrvella::OnClose(uintptr_t wParam, intptr_t lParam) {
    if (closing_) return 0;
    // The dialogs go before the windows: every modal loop ends, and the close comes back once
    // the last dialog has been destroyed.
    if (OpenDialogCount() > 0) {
        QuitAllDialogs();
        if (window_) window_->Post(WM_CLOSE, wParam, lParam);
        return 0;
    }
    closing_ = true;
    tray_.Remove();
    trayAdded_ = false;
    HideFrame();
    MainLog().Log("Application Exit", true);
    return CApplication::OnClose(wParam, lParam);
}

intptr_t COrvella::OnCommand(uintptr_t wParam, intptr_t lParam) {
    if (RunMenuCommand(LoWord(wParam))) return 0;
    return CApplication::OnCommand(wParam, lParam);
}

intptr_t COrvella::OnTimer(uintptr_t, intptr_t) {
    return 0;
}

intptr_t COrvella::OnCtlColorEdit(uintptr_t, intptr_t) {
    // Edit boxes over the scene: transparent background, red text.
    return 0x0000FF;
}

intptr_t COrvella::DefaultHandler(platform::Window* window, uint32_t message, uintptr_t wParam,
                                  intptr_t lParam) {
    if (message != 0 && message == backlightOnMessage_) {
        nav_.SetInputEnabled(true);
        if (active_ && OpenDialogCount() == 0) {
            if (window_) window_->Enable(true);
            StartAnimation();
        }
        return 0;
    }
    if (message != 0 && message == backlightOffMessage_) {
        nav_.SetInputEnabled(false);
        if (active_) {
            if (window_) window_->Enable(false);
            StopAnimation();
        }
        return 0;
    }
    return CApplication::DefaultHandler(window, message, wParam, lParam);
}
