#pragma once
// Update Weather: refreshes the current city through its provider plug-in inside the download
// dialog, then shows the new forecast; and the reload of the forecast file that the updater asks
// for with WM_USER + 4.
#include <functional>

#include "forecast/location_list.h"
#include "platform/core/clock.h"

// What the main window does around a refresh.
struct WeatherRefreshSteps {
    std::function<void()> fadeOut;  // the screen fades out (200 ms)
    std::function<void()> reload;   // the forecast is read again and shown (ReloadForecast)
    std::function<void()> fadeIn;   // the screen fades back in (200 ms)
    // The new-version check after a successful refresh when CheckForUpdates is 1; empty: none.
    std::function<void()> checkForNewVersion;
};

// Refreshes the current city. Without a current city, or when the city names no plug-in,
// nothing happens. Otherwise the error stage "ERROR_GET_FORECAST_REMOTE" is set while the
// plug-in is in use, the download dialog runs in forecast mode and, when it finished, the city's
// UpdateTime is stored and the steps run. Returns the download result (0 when no dialog ran).
int UpdateWeather(LocationList& locations, const WeatherRefreshSteps& steps,
                  const Clock& clock = SystemClock());

// Reads the forecast file into the current city's days (wait cursor meanwhile), then lets the
// main window show the new values (panels, scene state, moon and lens flare, tray tip).
void ReloadForecast(LocationList& locations, bool siUnits, const std::function<void()>& show,
                    const Clock& clock = SystemClock());
