#pragma once
// The values the settings dialog edits, as read from the settings store when it opens and as
// the user leaves them, and the writing of what changed when the user presses OK.
#include <cstdint>
#include <string>
#include <vector>

// What the dialog reports to its caller: the value 1 when add-city mode stored a new city, else
// a bit set (0 when nothing that needs an action changed).
inline constexpr int kSettingsCityAdded = 1;
inline constexpr int kSettingsCityReplaced = 0x2;
inline constexpr int kSettingsPanorama = 0x4;  // picture or blur
inline constexpr int kSettingsShading = 0x8;
inline constexpr int kSettingsMoonShading = 0x10;
inline constexpr int kSettingsLensFlare = 0x20;
inline constexpr int kSettingsDatePlace = 0x80;
inline constexpr int kSettingsDateFormat = 0x100;
inline constexpr int kSettingsCheckForUpdates = 0x200;
inline constexpr int kSettingsLanguage = 0x400;
inline constexpr int kSettingsSkin = 0x800;

// The dialog's modes (the same numbers as the main window's).
inline constexpr int kSettingsModeFull = 0;
inline constexpr int kSettingsModeAddCity = 2;
inline constexpr int kSettingsModeReplaceCity = 3;

// A city of the auto-update list with its check state (bAutoUpdate).
struct AutoUpdateCity {
    std::string name;
    bool checked = true;
};

struct SettingsState {
    std::string locationName;  // the current city, empty when none
    // Background, stored in the current city's key (the product key without a city).
    int panoramaItem = 0;       // 0..5 the built-in pictures, 6 a picture file of the user's
    std::string panoramaFile;   // that file's path (item 6)
    uint32_t panoramaBlur = 0;  // 0..4
    uint32_t shading = 3;       // 0..4
    // Effects.
    uint32_t moonShading = 3;   // 0..4
    uint32_t lensFlare = 2;     // 0..2
    std::string skinName;       // empty: the default skin
    uint32_t autoUpdating = 2;  // interval code 0..6
    std::vector<AutoUpdateCity> autoUpdateCities;
    // Time and date.
    bool weatherIn6Hours = true;  // DoTnext
    bool dateOnExtended = true;   // DateExt
    std::string dateFormat;
    // Units and language.
    bool siUnits = true;
    std::string language;
    bool checkForUpdates = true;
};

// The key that holds the current city's picture settings: its Locations key, or the product key
// while no city is selected.
std::string CityKeyOf(const std::string& locationName);
// "Panoramas\Panorama <n>.jpg" of a built-in picture.
std::string BuiltInPanoramaPath(int index);

// Reads the state from the settings store; a missing value reads as its default.
SettingsState ReadSettingsState();

// Writes, in the order background, effects, skin, auto-update, time and date, units and
// language, check for updates, what differs between before and after (DoTnext and SIUnits are
// always written; an empty date format becomes the locale's short one). Returns the result bits.
// The city is not written here (city_store.h).
int ApplySettingsState(const SettingsState& before, const SettingsState& after);
