// The popup menu of the main window and the tray icon, and its commands: the panorama picture,
// its blur and the time-of-day shading of the current city, the city itself, a refresh,
// autostart and exit.
#include "app/autostart.h"
#include "app/menu_commands.h"
#include "app/orvella.h"
#include "app/settings.h"
#include "common/registry.h"
#include "platform/gfx/image_decoder.h"
#include "platform/gui/file_chooser.h"
#include "skin/language.h"
#include "skin/skin_selection.h"
#include "ui/dialogs/dialog_host.h"

namespace {

// Pairs a string key with the fallback text that GetString uses when the key is absent.
struct MenuText {
    const char* key;
    const char* text;
};

// Each text table is read at the same index as its command array, so it must have at least as many
// entries as that array.
constexpr MenuText kPanoramaTexts[] = {
    {"menuPanorama1", "Panorama №1"}, {"menuPanorama2", "Panorama №2"},
    {"menuPanorama3", "Panorama №3"}, {"menuPanorama4", "Panorama №4"},
    {"menuPanorama5", "Panorama №5"}, {"menuPanorama6", "Panorama №6"}};
constexpr MenuText kBlurTexts[] = {{"menuBlur0", "No Blur"},
                                   {"menuBlur25", "Blur 25 %"},
                                   {"menuBlur50", "Blur 50 %"},
                                   {"menuBlur75", "Blur 75 %"},
                                   {"menuBlur100", "Blur 100 %"}};
constexpr MenuText kShadingTexts[] = {{"menuShading0", "No Shading"},
                                      {"menuShading25", "Shading 25 %"},
                                      {"menuShading50", "Shading 50 %"},
                                      {"menuShading80", "Shading 80 %"},
                                      {"menuShading100", "Shading 100 %"}};

std::string Text(const MenuText& t) {
    return GetString(t.key, t.text);
}

}  // namespace

// Builds the menu afresh from the current state. Items that change the scene or the city are
// disabled while a dialog is open, and rename and update also need a real city. Autostart and Exit
// stay enabled in every case.
void COrvella::FillPopupMenu(platform::PopupMenu& menu) {
    // A dialog over the window owns the screen: nothing may change the scene under it.
    const bool free = OpenDialogCount() == 0;
    const LocationRecord* current = locations_.Current();
    const bool haveCity = current != nullptr && !current->noCity;

    platform::PopupMenu* panorama = menu.AddSubmenu(GetString("menuPanorama", "Panorama"), free);
    for (size_t i = 0; i < kPanoramaCommands.size(); ++i)
        panorama->AddItem(kPanoramaCommands[i], Text(kPanoramaTexts[i]),
                          panoramaMenuPosition_ == i);
    panorama->AddSeparator();
    panorama->AddItem(kCommandBrowsePanorama, GetString("menuBrowse", "Browse..."));
    panorama->AddItem(kCommandBrowsePanoramaOnWeb, GetString("menuBrowseWWW", "Browse on WWW..."));
    panorama->AddSeparator();
    for (size_t i = 0; i < kBlurCommands.size(); ++i)
        panorama->AddItem(kBlurCommands[i], Text(kBlurTexts[i]), blurIndex_ == static_cast<int>(i));
    panorama->AddSeparator();
    platform::PopupMenu* shading = panorama->AddSubmenu(GetString("menuShading", "Shading"));
    // The current shading is turned into a menu index once. For example, an index of 2 checks
    // "Shading 50 %".
    const uint32_t shadingIndex = ShadingToIndex(shading_);
    for (size_t i = 0; i < kShadingCommands.size(); ++i)
        shading->AddItem(kShadingCommands[i], Text(kShadingTexts[i]), shadingIndex == i);

    menu.AddSeparator();
    menu.AddItem(kCommandSelectCity, GetString("menuSelectCity", "Select City..."), false, free);
    menu.AddItem(kCommandRenameCity, GetString("menuRenameCity", "Rename City..."), false,
                 free && haveCity);
    menu.AddItem(kCommandUpdateWeather, GetString("menuUpdateWeather", "Update Weather"), false,
                 free && haveCity);
    menu.AddSeparator();
    menu.AddItem(kCommandAutostart, GetString("menuAutostart", "Start with the desktop session"),
                 AutostartEnabled());
    menu.AddSeparator();
    menu.AddItem(kCommandExit, GetString("menuExit", "Exit"));
}

// Returns false only for commands this menu does not own, so the caller can handle them. Exit and
// autostart work even under a dialog. The other known commands are consumed there without effect.
bool COrvella::RunMenuCommand(uint32_t command) {
    if (command == kCommandExit) {
        if (window_) window_->Post(WM_CLOSE, 0, 0);
        return true;
    }
    if (command == kCommandAutostart) {
        ToggleAutostart(instance_);
        return true;
    }
    const int panorama = CommandIndex(kPanoramaCommands, command);
    const int blur = CommandIndex(kBlurCommands, command);
    const int shading = CommandIndex(kShadingCommands, command);
    const bool known = panorama >= 0 || blur >= 0 || shading >= 0 ||
                       command == kCommandBrowsePanorama ||
                       command == kCommandBrowsePanoramaOnWeb || command == kCommandSelectCity ||
                       command == kCommandRenameCity || command == kCommandUpdateWeather;
    if (!known) return false;
    // A menu opened before a dialog came up must not change what lies under it.
    if (OpenDialogCount() > 0) return true;
    // The frame is shown before any command acts, so its result is visible.
    ShowFrame();
    if (panorama >= 0) {
        ChoosePanorama(panorama);
    } else if (blur >= 0) {
        ChooseBlur(blur);
    } else if (shading >= 0) {
        ChooseShading(shading);
    } else if (command == kCommandBrowsePanorama) {
        BrowsePanoramaCommand();
    } else if (command == kCommandBrowsePanoramaOnWeb) {
        BrowsePanoramaOnWebCommand();
    } else if (command == kCommandSelectCity) {
        SelectCityCommand();
    } else if (command == kCommandRenameCity) {
        RenameCityCommand();
    } else {
        UpdateWeatherCommand();
    }
    return true;
}

void COrvella::ChoosePanorama(int index) {
    // Stored under the city's key (the product key without a city) with the skin's blur for it.
    scene_.SetPanorama(index);
    // The blur is reset to the skin's default for the new panorama.
    blurIndex_ = PanoramaDefBlur(GetSkinValues(), index);
    // The menu position is read back from the scene rather than taken from the index, so the
    // checkmark follows what the scene actually loaded.
    panoramaMenuPosition_ = static_cast<uint8_t>(scene_.PanoramaIndex());
}

void COrvella::ChooseBlur(int index) {
    blurIndex_ = index;
    // The panorama is reloaded with the new blur.
    scene_.LoadPanorama(blurIndex_);
    panoramaMenuPosition_ = static_cast<uint8_t>(scene_.PanoramaIndex());
}

void COrvella::ChooseShading(int index) {
    shading_ = ShadingFromIndex(static_cast<uint32_t>(index), shading_);
    scene_.SetShadingStrength(shading_);
    // Without a current city the new shading is kept only in memory.
    if (const LocationRecord* current = locations_.Current())
        RegWriteDword(HKEY_CURRENT_USER, current->keyPath, "Shading", ShadingToIndex(shading_));
}

// Returns false, changing nothing, when there is no city, the path is empty or the file does not
// decode. On success the blur is reset to 0.
bool COrvella::UsePanoramaFile(const std::string& path) {
    const LocationRecord* current = locations_.Current();
    // A picture that does not decode would leave a black background at every start.
    platform::DecodedImage probe;
    if (current == nullptr || path.empty() || !platform::DecodeImageFile(path, probe)) return false;
    RegWriteString(HKEY_CURRENT_USER, current->keyPath, "PanoramaPath", path);
    blurIndex_ = 0;
    scene_.LoadPanorama(blurIndex_);
    panoramaMenuPosition_ = static_cast<uint8_t>(scene_.PanoramaIndex());
    return true;
}

void COrvella::BrowsePanoramaCommand() {
    platform::FileChoice choice;
    choice.title = GetString("menuBrowse", "Browse...");
    choice.filterName = GetString("browseImageFiles", "Image files");
    choice.patterns = "*.jpg;*.jpeg;*.bmp;*.gif;*.png";
    const std::string path = platform::ChooseFileToOpen(frame_.get(), choice);
    if (!path.empty()) UsePanoramaFile(path);
}
