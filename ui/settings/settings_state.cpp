/*
 * Reads the settings dialog's values from the per-user settings store and writes back what the
 * user changed. ReadSettingsState maps each stored value to a SettingsState field and puts
 * defaults in place of missing or out-of-range numbers. ApplySettingsState compares the state read
 * when the dialog opened with the state the user left, writes mostly the differences and gathers
 * the result bits. Both functions find the background values through CityKeyOf, so they address
 * the same key only when they are given the same locationName.
 */
#include "ui/settings/settings_state.h"

#include "common/registry.h"
#include "platform/core/locale_facts.h"

namespace {

// The return value is checked even though value starts at fallback, so a failed read yields
// fallback whatever RegReadDword leaves in value.
uint32_t ReadNumber(const std::string& key, const char* name, uint32_t fallback) {
    uint32_t value = fallback;
    return RegReadDword(HKEY_CURRENT_USER, key, name, &value) ? value : fallback;
}

// A missing value reads as an empty string, which callers take as not set: the default skin, no
// chosen language.
std::string ReadText(const std::string& key, const char* name) {
    std::string value;
    RegReadString(HKEY_CURRENT_USER, key, name, &value);
    return value;
}

// Out-of-range values fall back rather than clamp: a stored blur of 7 with last 4 reads as 0, not
// 4.
uint32_t AtMost(uint32_t value, uint32_t last, uint32_t fallback) {
    return value <= last ? value : fallback;
}

}  // namespace

std::string CityKeyOf(const std::string& locationName) {
    return locationName.empty() ? std::string(kProductKey) : kLocationsKey + locationName;
}

std::string BuiltInPanoramaPath(int index) {
    return "Panoramas\\Panorama " + std::to_string(index) + ".jpg";
}

SettingsState ReadSettingsState() {
    SettingsState s;
    const std::string product = kProductKey;
    s.locationName = ReadText(product, "LocationName");
    const std::string cityKey = CityKeyOf(s.locationName);

    // An empty path means the first built-in picture. A path exactly equal to one of the six
    // built-in paths selects that item, so "Panoramas\Panorama 3.jpg" gives 3. Any other text,
    // even one differing only in case, is kept as item 6 with the path in panoramaFile.
    std::string panorama = ReadText(cityKey, "PanoramaPath");
    if (panorama.empty()) panorama = BuiltInPanoramaPath(0);
    s.panoramaItem = 6;
    for (int i = 0; i < 6; ++i)
        if (panorama == BuiltInPanoramaPath(i)) s.panoramaItem = i;
    if (s.panoramaItem == 6) s.panoramaFile = panorama;
    s.panoramaBlur = AtMost(ReadNumber(cityKey, "PanoramaBlur", 0), 4, 0);
    s.shading = AtMost(ReadNumber(cityKey, "Shading", 3), 4, 3);

    s.moonShading = AtMost(ReadNumber(product, "MoonShading", 3), 4, 3);
    s.lensFlare = AtMost(ReadNumber(product, "LensFlare", 2), 2, 2);
    s.skinName = ReadText(product, "SkinName");
    s.autoUpdating = AtMost(ReadNumber(product, "AutoUpdating", 2), 6, 2);
    std::vector<std::string> cities;
    // Every subkey of the Locations key joins the list, and one without bAutoUpdate reads as
    // checked.
    RegEnumSubkeys(HKEY_CURRENT_USER, kLocationsKey, &cities);
    for (const std::string& name : cities)
        s.autoUpdateCities.push_back(
            {name, ReadNumber(kLocationsKey + name, "bAutoUpdate", 1) != 0});

    s.weatherIn6Hours = ReadNumber(product, "DoTnext", 1) != 0;
    s.dateOnExtended = ReadNumber(product, "DateExt", 1) != 0;
    s.dateFormat = ReadText(product, "DateFormat");
    // The locale decides only while SIUnits is unset; any stored value above 0 means SI units.
    s.siUnits = ReadNumber(product, "SIUnits", platform::LocaleIsMetric() ? 1 : 0) > 0;
    s.language = ReadText(product, "Language");
    s.checkForUpdates = ReadNumber(product, "CheckForUpdates", 1) != 0;
    return s;
}

int ApplySettingsState(const SettingsState& before, const SettingsState& after) {
    const HKEY user = HKEY_CURRENT_USER;
    const std::string product = kProductKey;
    // Uses the opening state's city so the background goes back to the key it was read from.
    const std::string cityKey = CityKeyOf(before.locationName);
    int bits = 0;

    // Background.
    if (after.panoramaItem != before.panoramaItem ||
        (after.panoramaItem == 6 && after.panoramaFile != before.panoramaFile)) {
        // Item 6 with an empty file writes nothing and sets no bit, so the stored picture stays.
        const bool builtIn = after.panoramaItem >= 0 && after.panoramaItem < 6;
        if (builtIn || !after.panoramaFile.empty()) {
            RegWriteString(user, cityKey, "PanoramaPath",
                           builtIn ? BuiltInPanoramaPath(after.panoramaItem) : after.panoramaFile);
            bits |= kSettingsPanorama;
        }
    }
    if (after.panoramaBlur != before.panoramaBlur) {
        RegWriteDword(user, cityKey, "PanoramaBlur", after.panoramaBlur);
        bits |= kSettingsPanorama;
    }
    if (after.shading != before.shading) {
        RegWriteDword(user, cityKey, "Shading", after.shading);
        bits |= kSettingsShading;
    }

    // Effects.
    if (after.moonShading != before.moonShading) {
        RegWriteDword(user, product, "MoonShading", after.moonShading);
        bits |= kSettingsMoonShading;
    }
    if (after.lensFlare != before.lensFlare) {
        RegWriteDword(user, product, "LensFlare", after.lensFlare);
        bits |= kSettingsLensFlare;
    }

    // Skin: the skin loader takes the new skin's defaults at the next start.
    if (after.skinName != before.skinName) {
        RegWriteString(user, product, "SkinName", after.skinName);
        // SkinSwitch 1 is written with every change of skin name.
        RegWriteDword(user, product, "SkinSwitch", 1);
        bits |= kSettingsSkin;
    }

    // Auto-update; the cities' choices matter only while updating is on.
    if (after.autoUpdating != before.autoUpdating)
        RegWriteDword(user, product, "AutoUpdating", after.autoUpdating);
    // While updating is off, the per-city checks are not written at all.
    if (after.autoUpdating != 0) {
        for (const AutoUpdateCity& city : after.autoUpdateCities) {
            // A city missing from the opening list counts as checked, so it is written only when
            // unchecked.
            bool was = true;
            for (const AutoUpdateCity& old : before.autoUpdateCities)
                if (old.name == city.name) was = old.checked;
            if (city.checked != was)
                RegWriteDword(user, kLocationsKey + city.name, "bAutoUpdate", city.checked ? 1 : 0);
        }
    }

    // Time and date.
    RegWriteDword(user, product, "DoTnext", after.weatherIn6Hours ? 1 : 0);
    if (after.dateOnExtended != before.dateOnExtended) {
        RegWriteDword(user, product, "DateExt", after.dateOnExtended ? 1 : 0);
        bits |= kSettingsDatePlace;
    }
    const std::string dateFormat =
        after.dateFormat.empty() ? platform::LocaleShortDateFormat() : after.dateFormat;
    // The comparison is with the stored text, so when no format was stored the locale's format
    // differs from the empty string and is written, with kSettingsDateFormat set.
    if (dateFormat != before.dateFormat) {
        RegWriteString(user, product, "DateFormat", dateFormat);
        bits |= kSettingsDateFormat;
    }

    // Units and language.
    RegWriteDword(user, product, "SIUnits", after.siUnits ? 1 : 0);
    // An empty language choice never clears a stored one.
    if (!after.language.empty() && after.language != before.language) {
        RegWriteString(user, product, "Language", after.language);
        bits |= kSettingsLanguage;
    }

    if (after.checkForUpdates != before.checkForUpdates) {
        RegWriteDword(user, product, "CheckForUpdates", after.checkForUpdates ? 1 : 0);
        bits |= kSettingsCheckForUpdates;
    }
    return bits;
}
