// Update Weather from the main window, and the main window as the host of the dialogs that it
// opens (the download dialog among them).
#include "app/main_log.h"
#include "app/orvella.h"
#include "app/screen_record.h"
#include "app/update_weather.h"
#include "ui/dialogs/dialog_host.h"

void COrvella::SetUpDialogHost() {
    DialogHost host;
    host.owner = frame_.get();
    host.view = window_;
    host.viewTarget = &presenter_;
    host.onOpening = [this] {
        if (window_) window_->Enable(false);
        StopAnimation();
    };
    host.onResume = [this] {
        if (reloadPending_) {
            reloadPending_ = false;
            if (frame_) frame_->Post(WM_RELOAD_FORECAST, 0, 0);
        }
        // A display change while dialogs were open: rebuild now (it restarts the animation).
        if (screenChangePending_) {
            OnScreenChange();
            return;
        }
        if (!IsFrameShown() || !window_ || window_->parent() != frame_.get()) return;
        window_->Enable(true);
        StartAnimation();
    };
    host.report = [](const std::string& code, const std::string& data, int32_t error) {
        MainLog().Report(code, data, error);
    };
    host.scale = TheScreen().scale;
    SetDialogHost(host);
}

void COrvella::UpdateWeatherCommand() {
    // One refresh at a time: a second one from the tray while the dialog runs waits for it.
    if (OpenDialogCount() > 0) return;
    WeatherRefreshSteps steps;
    steps.fadeOut = [this] { FadeOut(); };
    steps.reload = [this] {
        ::ReloadForecast(locations_, siUnits_, [this] { ShowLoadedForecast(false); });
        scene_.RenderFrame(false);
    };
    steps.fadeIn = [this] { FadeIn(); };
    steps.checkForNewVersion = [this] { CheckForNewVersion(false); };
    UpdateWeather(locations_, steps);
}
