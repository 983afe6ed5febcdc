// The settings dialog opened from the main window, Select City and the adoption of a new city.
#include "app/main_log.h"
#include "app/orvella.h"
#include "app/settings.h"
#include "common/registry.h"
#include "forecast/period_scheme.h"
#include "platform/core/install_layout.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/settings/settings_dialog.h"

int COrvella::RunSettingsDialog(int mode) {
    SettingsDialogHooks hooks;
    hooks.checkForUpdates = [this] { CheckForNewVersion(true); };
    hooks.browsePanoramaOnWeb = [this] { return PanoramaFromGallery(); };
    hooks.browseSkinOnWeb = [this] { return SkinFromGallery(); };
    hooks.log = [](const std::string& line) { MainLog().Log(line, false); };
    hooks.report = [](const std::string& code, const std::string& data, int32_t error) {
        MainLog().Report(code, data, error);
    };
    const platform::InstallLayout layout = platform::ProgramLayout();
    return CDlgSettings::Run(mode, hooks, {layout.pluginFolder, layout.dataFolder});
}

void COrvella::SelectCityCommand() {
    if (OpenDialogCount() > 0) return;  // from the tray while a dialog runs
    // A new user has no city to replace: the dialog then adds one.
    const LocationRecord* current = locations_.Current();
    const bool noCity = current == nullptr || current->noCity;
    AdoptCity(RunSettingsDialog(noCity ? kSettingsAddCity : kSettingsReplaceCity));
}

void COrvella::AdoptCity(int settingsResult) {
    if (settingsResult != 1 && settingsResult != 2) return;
    // The new city starts with the picture of the city shown before; the replaced city's key
    // may be gone already, so the values come from what is shown.
    const std::string panorama = scene_.PanoramaPath();
    const uint32_t blur = static_cast<uint32_t>(blurIndex_);
    const uint32_t shading = ShadingToIndex(shading_);

    std::string name;
    RegReadString(HKEY_CURRENT_USER, kProductKey, "LocationName", &name);
    bool listed = false;
    for (const auto& record : locations_.Records()) listed |= record->keyName == name;
    if (settingsResult == 2 && location() != nullptr && !location()->noCity)
        locations_.ReplaceCurrent();
    else if (listed)
        locations_.SelectCurrent();  // a city added twice is the same city
    else
        locations_.AddCurrent();
    LocationRecord* current = locations_.Current();
    if (current == nullptr || current->noCity) return;

    const std::string& key = current->keyPath;
    RegWriteDword(HKEY_CURRENT_USER, key, "Shading", shading);
    RegWriteDword(HKEY_CURRENT_USER, key, "PanoramaBlur", blur);
    if (!panorama.empty()) RegWriteString(HKEY_CURRENT_USER, key, "PanoramaPath", panorama);

    periodScheme_ = UsesRotatedPeriods(current->providerName);
    current->rotatedPeriods = periodScheme_;
    scene_.SetRotatedPeriods(periodScheme_);
    scene_.SetLocationKey(current->keyPath);
    LoadCurrentForecast();
    ShowLoadedForecast(true);
    UpdateTrayTip();
    UpdateWeatherCommand();
}
