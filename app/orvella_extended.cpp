// The extended information screen over the shown period, and the change mask it hands back.
#include "app/main_log.h"
#include "app/orvella.h"
#include "app/settings.h"
#include "common/registry.h"
#include "platform/core/process.h"
#include "ui/dialogs/change_mask.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/dialogs/dialog_window.h"
#include "ui/dialogs/dlg_ext_info.h"

// Opens the extended information screen only when panels exist, a current city is set, no close is
// under way and no other dialog is open. It pauses the window and the animation, draws the
// background, runs the screen modally and then applies the change mask that the screen returns.
// Any of these checks failing returns before anything is paused.
void COrvella::ExtendedInformationCommand() {
    LocationRecord* city = locations_.Current();
    if (!panels_ || city == nullptr || closing_ || OpenDialogCount() > 0) return;
    if (window_) window_->Enable(false);
    StopAnimation();
    {
        // The screen's background is the picture without the panels: they are drawn by the
        // screen itself as they change form.
        std::unique_ptr<MainPanels> shown = std::move(panels_);
        // Moving the panels out leaves panels_ empty for this one RenderFrame call. The same
        // object is put back at once, so panels_->header() further down finds it again.
        scene_.RenderFrame(false);
        panels_ = std::move(shown);
    }
    // The shown day and period are read before the screen runs. They index the city's days and
    // that day's periods.
    const int shownDay = nav_.day();
    const int shownPeriod = nav_.period();
    ExtInfoActions actions;
    actions.settings = [this] { return RunSettingsDialog(kSettingsFull); };
    // Without a real city the report action is left empty.
    if (!city->noCity) actions.report = [this] { return RunReportDialog(); };
    actions.addCity = [this] { return RunSettingsDialog(kSettingsAddCity); };
    // Exit only posts WM_CLOSE to the main window, so the close is handled by that window's own
    // message handling rather than inside the screen's loop.
    actions.exit = [this] {
        if (window_) window_->Post(WM_CLOSE, 0, 0);
    };
    uint32_t mask = 0;
    int chosenDay = 0;
    {
        const DayRecord& day = city->days[static_cast<size_t>(shownDay)];
        CDlgExtInfo screen(MakePanelContext(), day.periods[static_cast<size_t>(shownPeriod)], day,
                           city->providerName, locations_.ReadUpdateTime(), panels_->header(),
                           panels_->footer(), panels_->arrows(), std::move(actions));
        screen.Run();
        mask = screen.mask();
        chosenDay = screen.chosenDay();
    }
    // When the program is closing, or the dialogs are quitting, the returned mask is dropped and
    // no change is applied.
    if (closing_ || DialogsQuitting()) return;
    // A screen that could not open never paused the window; one that did has resumed it.
    if (OpenDialogCount() == 0 && window_ && !window_->IsEnabled()) {
        window_->Enable(true);
        if (IsFrameShown()) StartAnimation();
    }
    ApplyChangeMask(mask, chosenDay);
}

// Applies each bit of the mask in this fixed order. Most bits re-read their setting from the
// registry, and a failed read keeps the member's current value, which is still pushed to the
// scene. When several city bits are set, each of their steps runs one after another.
void COrvella::ApplyChangeMask(uint32_t mask, int chosenDay) {
    // Shading is a per-city setting. It falls back to the product key when there is no location.
    const std::string cityKey = location() ? location()->keyPath : std::string(kProductKey);
    uint32_t value = 0;
    if (mask & kChangeShading) {
        if (RegReadDword(HKEY_CURRENT_USER, cityKey, "Shading", &value))
            shading_ = ShadingFromIndex(value, shading_);
        scene_.SetShadingStrength(shading_);
    }
    if (mask & kChangeMoonShading) {
        if (RegReadDword(HKEY_CURRENT_USER, kProductKey, "MoonShading", &value))
            moonShading_ = MoonShadingFromIndex(value, moonShading_);
        scene_.SetMoonShading(moonShading_);
        // The moons are reset before the displayed one is shaded, so it takes the new moon
        // shading.
        scene_.ResetMoons();
        scene_.ShadeDisplayedMoon();
    }
    if (mask & kChangeLensFlare) {
        if (RegReadDword(HKEY_CURRENT_USER, kProductKey, "LensFlare", &value))
            lensFlareAlpha_ = LensFlareAlphaFromSetting(value, lensFlareAlpha_);
        scene_.SetLensFlareMax(lensFlareAlpha_);
    }
    if (mask & kChangePanorama) ApplyLocationPicture();
    // Either date bit re-reads both date settings. It then rebuilds the panels' context and
    // redraws the panels at the current day and period.
    if (mask & (kChangeDatePlace | kChangeDateFormat)) {
        if (RegReadDword(HKEY_CURRENT_USER, kProductKey, "DateExt", &value))
            extendedDate_ = value != 0;
        std::string format;
        if (RegReadString(HKEY_CURRENT_USER, kProductKey, "DateFormat", &format))
            dateFormat_ = format;
        if (panels_) {
            panels_->SetContext(MakePanelContext());
            ShowPanels(nav_.day(), nav_.period());
        }
    }
    if ((mask & kChangeCheckForUpdates) &&
        RegReadDword(HKEY_CURRENT_USER, kProductKey, "CheckForUpdates", &value))
        checkForUpdates_ = value != 0;
    if (mask & kChangeUpdateWeather) UpdateWeatherCommand();
    if (mask & kChangeCitySelected) {
        SetBusyCursor(true);
        SwitchLocation();
        SetBusyCursor(false);
    }
    if (mask & kChangeCityReplaced) AdoptCity(2);
    if (mask & kChangeCityAdded) AdoptCity(1);
    if (mask & kChangeCityDeleted) {
        // Records of deleted cities must go, or a later UpdateTime write would bring one back.
        SetBusyCursor(true);
        locations_.LoadAll();
        SwitchLocation();
        SetBusyCursor(false);
    }
    // chosenDay is one-based. For example, 3 becomes index 2. Nothing moves if the window already
    // shows that day at period 1.
    if ((mask & kChangeDayChosen) && chosenDay >= 1 && chosenDay <= 7) {
        const int day = chosenDay - 1;
        if (day != nav_.day() || nav_.period() != 1) {
            // The scene and the navigation jump together between the fades, so the frame tick
            // finds them agreeing.
            FadeOut();
            scene_.JumpTo(day, 1);
            nav_.JumpTo(day, 1);
            scene_.ResetMoons();
            scene_.ShadeDisplayedMoon();
            ShowPanels(day, 1);
            FadeIn();
        }
    }
    // Either a language change or a skin change starts a new instance with "-killprev".
    if (mask & (kChangeLanguage | kChangeSkin)) {
        // The new instance closes this one; if it cannot start, this one keeps running.
        if (!platform::StartDetached(instance_, {"-killprev"}))
            MainLog().Log("Restart failed: the program could not be started again", true);
    }
}
