/*
 * Refreshes the current city by loading the provider plug-in named in the city's registry key and
 * running the download dialog with it. On a finished download it records the update time and calls
 * the caller's steps in order: fade out, reload, fade in, then the version check. ReloadForecast
 * reads the forecast file for the current city under a wait cursor and then calls the caller's
 * show step.
 */
#include "app/update_weather.h"

#include <string>

#include "app/main_log.h"
#include "common/error_stage.h"
#include "common/registry.h"
#include "forecast/forecast_model.h"
#include "platform/gui/window.h"
#include "providers/provider_module.h"
#include "ui/dialogs/dlg_download.h"

int UpdateWeather(LocationList& locations, const WeatherRefreshSteps& steps, const Clock& clock) {
    LocationRecord* location = locations.Current();
    if (!location) return 0;
    std::string providerPath;
    // A missing or empty ProviderDLL value ends the refresh with 0 before any error stage is set.
    if (!RegReadString(HKEY_CURRENT_USER, location->keyPath, "ProviderDLL", &providerPath) ||
        providerPath.empty())
        return 0;

    // Set before the plug-in loads and cleared after the block has unloaded it, so the stage
    // covers every plug-in call.
    SetErrorStage("ERROR_GET_FORECAST_REMOTE", "");
    int result = 0;
    {
        // A missing library, a missing export or a null provider end the refresh silently.
        ProviderModule module;
        std::string why;
        const bool loaded = module.Load(providerPath, &why);
        // A failed load is logged with its reason and leaves result at 0.
        if (!loaded) MainLog().Log("Weather plug-in not loaded: " + why, true);
        if (loaded) {
            result = CDlgDownload::Run(module.provider(), kDownloadForecast, "", false);
            if (result == kDownloadFinished) {
                // UpdateTime is written only for a real city; a noCity location still runs the
                // steps.
                if (!location->noCity) locations.WriteUpdateTime(clock);
                if (steps.fadeOut) steps.fadeOut();
                if (steps.reload) steps.reload();
                if (steps.fadeIn) steps.fadeIn();
                // An unreadable CheckForUpdates counts as 1, the default LoadSettings writes; any
                // value other than 1 turns the check off.
                uint32_t check = 1;
                if (!RegReadDword(HKEY_CURRENT_USER, kProductKey, "CheckForUpdates", &check))
                    check = 1;
                if (check == 1 && steps.checkForNewVersion) steps.checkForNewVersion();
            }
        }
    }  // the plug-in is unloaded here
    ClearErrorStage();
    return result;
}

void ReloadForecast(LocationList& locations, bool siUnits, const std::function<void()>& show,
                    const Clock& clock) {
    LocationRecord* location = locations.Current();
    if (!location) return;
    platform::SetAppCursor(platform::CursorShape::Wait);
    LoadForecast(*location, clock, siUnits);
    if (show) show();
    platform::SetAppCursor(platform::CursorShape::Arrow);
}
