// The popup menu of the main window in this process on the offscreen platform: its layout by
// command id, the checks and greying, the panorama, blur, shading and picture commands and
// where they store their values, and autostart as the desktop session's autostart entry.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "app/autostart.h"
#include "app/menu_commands.h"
#include "common/registry.h"
#include "graphics/image_cache.h"
#include "platform/gui/file_chooser.h"
#include "tests/app/main_window_start.h"
#include "tests/support/temp_env.h"
#include "ui/dialogs/dialog_host.h"

namespace {

namespace fs = std::filesystem;

// The "<missing>" default survives when RegReadString finds no value, so assertions can tell an
// absent value from an empty one.
std::string ReadString(const std::string& key, const char* name) {
    std::string value = "<missing>";
    RegReadString(HKEY_CURRENT_USER, key, name, &value);
    return value;
}

uint32_t ReadDword(const std::string& key, const char* name) {
    // 0xDEAD stays when the value is absent, so a missing DWORD never reads as a stored 0.
    uint32_t value = 0xDEAD;
    RegReadDword(HKEY_CURRENT_USER, key, name, &value);
    return value;
}

// Each case gives a program path and the Exec line the entry must contain: a plain path stays
// bare, a path with a space is quoted, and % is doubled even without quotes.
TEST(Autostart, EntryQuotesTheProgramPathAsDesktopEntriesRequire) {
    struct Case {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/usr/bin/nimbrelle", "Exec=/usr/bin/nimbrelle -minimized\n"},
        {"/opt/my apps/nimbrelle", "Exec=\"/opt/my apps/nimbrelle\" -minimized\n"},
        // Inside quotes $ and \ get a backslash, which the value escape then doubles; % is a
        // field code unless doubled.
        {"/opt/a$b\\c/nimbrelle", "Exec=\"/opt/a\\\\$b\\\\\\\\c/nimbrelle\" -minimized\n"},
        {"/opt/100%/nimbrelle", "Exec=/opt/100%%/nimbrelle -minimized\n"},
    };
    for (const Case& c : cases) {
        const std::string text = AutostartEntryText(c.path);
        // rfind at position 0 is a starts-with test: the text must open with the group header.
        EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
        EXPECT_NE(text.find("Type=Application\n"), std::string::npos);
        EXPECT_NE(text.find(c.exec), std::string::npos) << text;
    }
}

// TempEnv gives the test its own config home, so the entry path is predictable. A relative path is
// refused and writes nothing; one toggle creates the entry and the next deletes it while an
// unrelated entry stays.
TEST(Autostart, ToggledTwiceLeavesNoFileAndTouchesNoOtherEntry) {
    testsupport::TempEnv env;
    const fs::path entry = env.configHome() / "autostart" / "nimbrelle.desktop";
    const fs::path other = env.configHome() / "autostart" / "other.desktop";
    EXPECT_EQ(AutostartEntryPath(), entry.string());
    EXPECT_FALSE(AutostartEnabled());
    EXPECT_FALSE(SetAutostart(true, "relative/nimbrelle"));  // Exec needs the absolute path
    EXPECT_FALSE(fs::exists(entry));

    ASSERT_TRUE(ToggleAutostart("/opt/my apps/nimbrelle"));
    EXPECT_TRUE(AutostartEnabled());
    EXPECT_EQ(testsupport::readFile(entry), AutostartEntryText("/opt/my apps/nimbrelle"));
    testsupport::writeFile(other, "[Desktop Entry]\n");
    ASSERT_TRUE(ToggleAutostart("/opt/my apps/nimbrelle"));
    EXPECT_FALSE(AutostartEnabled());
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_TRUE(fs::exists(other));
    // Off when already off is no failure; nothing but our entry was ever in the folder.
    EXPECT_TRUE(SetAutostart(false, "/x"));
    // A count of one means only other.desktop, written by the test, remains in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(entry.parent_path()), {}), 1);
}

// Start opens the main window with "clear" or with no city. Fill rebuilds the menu from the
// current state, so it must be called again after each command whose effect the menu should show.
// Command sends WM_COMMAND to the inner window as a menu click would.
class PopupMenuTest : public ::testing::Test {
  protected:
    void Start(bool withCity) {
        ASSERT_TRUE(StartMainWindow(app, env, withCity ? "clear" : nullptr));
    }
    void TearDown() override { app.Release(); }

    // The menu as the user would see it now.
    void Fill() {
        menu = std::make_unique<platform::PopupMenu>();
        app.FillPopupMenu(*menu);
    }
    // The panorama submenu is expected as the first top-level item; at(0) throws on an empty menu.
    platform::PopupMenu& PanoramaMenu() { return *menu->Items().at(0).submenu; }
    // Positions of the checked entries of a menu.
    static std::vector<int> Checked(const platform::PopupMenu& m) {
        std::vector<int> positions;
        const auto items = m.Items();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].checked) positions.push_back(static_cast<int>(i));
        return positions;
    }
    void Command(uint32_t id) { app.innerWindow()->Send(WM_COMMAND, id, 0); }
    // false covers both a greyed item and an id the menu lacks.
    bool Enabled(uint32_t id) {
        auto item = menu->FindCommand(id);
        return item && item->enabled;
    }

    testsupport::TempEnv env;
    COrvella app;
    std::unique_ptr<platform::PopupMenu> menu;
    // Per-city values live under the locations key with the demo city's name appended.
    const std::string cityKey = std::string(kLocationsKey) + kDemoCity;
};

TEST_F(PopupMenuTest, LayoutByIdWithTheTextsChecksAndGreying) {
    Start(true);
    Fill();
    const auto top = menu->Items();
    ASSERT_NE(top.at(0).submenu, nullptr);
    EXPECT_EQ(top[0].text, "Panorama");
    const auto panorama = PanoramaMenu().Items();
    // The seventeen entries hold six panoramas at 0 to 5, browse at 7, the web entry at 8, five
    // blur entries from kBlurMenuPosition and the shading submenu at kShadingMenuPosition.
    ASSERT_EQ(panorama.size(), 17u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(panorama[i].command, kPanoramaCommands[i]);
        EXPECT_EQ(panorama[i].text, "Panorama №" + std::to_string(i + 1));
    }
    EXPECT_EQ(panorama[7].command, kCommandBrowsePanorama);
    EXPECT_EQ(panorama[8].command, kCommandBrowsePanoramaOnWeb);
    EXPECT_TRUE(panorama[8].enabled);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(panorama[kBlurMenuPosition + i].command, kBlurCommands[i]);
    EXPECT_EQ(panorama[12].text, "Blur 50 %");
    const platform::PopupMenu* shading = panorama.at(kShadingMenuPosition).submenu;
    ASSERT_NE(shading, nullptr);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(shading->Items().at(i).command, kShadingCommands[i]);
    EXPECT_EQ(shading->Items()[3].text, "Shading 80 %");

    // A new city: the first panorama, the skin's blur for it (75 %), shading 0.8.
    EXPECT_EQ(Checked(PanoramaMenu()), (std::vector<int>{0, kBlurMenuPosition + 3}));
    EXPECT_EQ(Checked(*shading), std::vector<int>{3});
    for (uint32_t id : {kCommandSelectCity, kCommandRenameCity, kCommandUpdateWeather,
                        kCommandAutostart, kCommandExit})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_EQ(menu->FindCommand(kCommandAutostart)->text, "Start with the desktop session");
    EXPECT_FALSE(menu->FindCommand(kCommandAutostart)->checked);

    // While a dialog covers the window nothing may change the scene under it.
    NotifyDialogOpening();
    Fill();
    for (uint32_t id : {kPanoramaCommands[0], kBlurCommands[0], kShadingCommands[0],
                        kCommandSelectCity, kCommandRenameCity, kCommandUpdateWeather})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(kCommandAutostart));
    EXPECT_TRUE(Enabled(kCommandExit));
    NotifyDialogClosed();
}

TEST_F(PopupMenuTest, PanoramaBlurAndShadingCommandsStoreUnderTheCity) {
    Start(true);
    // Command index 2 is "Panorama №3" but stores "Panorama 2.jpg" and sets PanoramaIndex 2, so
    // file names and the index count from zero while the menu text counts from one.
    Command(kPanoramaCommands[2]);  // "Panorama №3" is id 32780
    EXPECT_EQ(kPanoramaCommands[2], 32780u);
    EXPECT_TRUE(app.IsFrameShown());  // the commands show the frame first
    EXPECT_EQ(ReadString(cityKey, "PanoramaPath"), "Panoramas\\Panorama 2.jpg");
    EXPECT_EQ(ReadDword(cityKey, "PanoramaBlur"), 3u);
    EXPECT_EQ(app.scene().PanoramaIndex(), 2);
    // The scene draws that very picture, at three screens wide.
    CSurface* expected =
        ImageCache().GetImage("Panoramas\\Panorama 2.jpg", 3 * app.pageWidth(), app.pageHeight());
    EXPECT_NE(expected, nullptr);
    EXPECT_EQ(app.scene().Panorama(), expected);
    ImageCache().ReleaseImage(expected);
    // With a city the path is stored under the city key only; the product key keeps no
    // PanoramaPath.
    EXPECT_EQ(ReadString(kProductKey, "PanoramaPath"), "<missing>");

    Command(kBlurCommands[1]);
    EXPECT_EQ(ReadDword(cityKey, "PanoramaBlur"), 1u);
    EXPECT_EQ(app.blurIndex(), 1);
    // Shading index 3 stores 0.8 in the window. Index 4 gives strength 1.0 and stores the index,
    // 4, not a fraction.
    Command(kShadingCommands[3]);  // 32815 is 80 %
    EXPECT_FLOAT_EQ(app.shading(), 0.8f);
    Command(kShadingCommands[4]);
    EXPECT_FLOAT_EQ(app.scene().ShadingStrength(), 1.0f);
    EXPECT_EQ(ReadDword(cityKey, "Shading"), 4u);

    Fill();
    // After the commands the menu checks panorama 2, blur entry 1 and shading entry 4, matching
    // the stored values.
    EXPECT_EQ(Checked(PanoramaMenu()), (std::vector<int>{2, kBlurMenuPosition + 1}));
    EXPECT_EQ(Checked(*PanoramaMenu().Items()[kShadingMenuPosition].submenu), std::vector<int>{4});
}

// With no city, rename and update are greyed and the panorama and shading values go to
// kProductKey; panorama index 5 stores "Panorama 5.jpg".
TEST_F(PopupMenuTest, WithoutACityRenameAndUpdateAreGreyedAndThePictureGoesToTheProductKey) {
    Start(false);
    Fill();
    EXPECT_FALSE(Enabled(kCommandRenameCity));
    EXPECT_FALSE(Enabled(kCommandUpdateWeather));
    EXPECT_TRUE(Enabled(kCommandSelectCity));
    EXPECT_TRUE(Enabled(kPanoramaCommands[5]));
    Command(kPanoramaCommands[5]);
    EXPECT_EQ(ReadString(kProductKey, "PanoramaPath"), "Panoramas\\Panorama 5.jpg");
    Command(kShadingCommands[0]);
    EXPECT_EQ(ReadDword(kProductKey, "Shading"), 0u);
}

TEST_F(PopupMenuTest, ABrowsedPictureChecksNoPanoramaAndAnUndecodableOneIsNotStored) {
    Start(true);
    std::string chosen;
    platform::FileChoice asked;
    // The chooser hook records the filter it was asked with and returns chosen; an empty string
    // stands for a cancelled choice.
    platform::SetFileChooser([&](const platform::FileChoice& choice) {
        asked = choice;
        return chosen;
    });
    const fs::path broken = env.root() / "broken.jpg";
    testsupport::writeFile(broken, "not a picture");
    const std::string before = ReadString(cityKey, "PanoramaPath");
    chosen = broken.string();
    Command(kCommandBrowsePanorama);
    EXPECT_EQ(asked.filterName, "Image files");
    EXPECT_EQ(asked.patterns, "*.jpg;*.jpeg;*.bmp;*.gif;*.png");
    // A file that does not decode leaves the stored path and panorama index 0 untouched.
    EXPECT_EQ(ReadString(cityKey, "PanoramaPath"), before);
    EXPECT_EQ(app.scene().PanoramaIndex(), 0);
    chosen.clear();  // cancelled
    Command(kCommandBrowsePanorama);
    EXPECT_EQ(ReadString(cityKey, "PanoramaPath"), before);

    const fs::path picture = env.root() / "my picture.png";
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(QString::fromStdString(picture.string())));
    chosen = picture.string();
    Command(kCommandBrowsePanorama);
    // The hook is removed before the assertions so a failing ASSERT cannot leave it installed.
    platform::SetFileChooser(nullptr);
    EXPECT_EQ(ReadString(cityKey, "PanoramaPath"), picture.string());
    EXPECT_EQ(ReadDword(cityKey, "PanoramaBlur"), 0u);
    // A browsed picture stores its full path and blur 0 and sets PanoramaIndex 255, so the menu
    // then checks no panorama, only the first blur entry.
    EXPECT_EQ(app.scene().PanoramaIndex(), 255);
    ASSERT_NE(app.scene().Panorama(), nullptr);
    Fill();
    EXPECT_EQ(Checked(PanoramaMenu()), std::vector<int>{kBlurMenuPosition});
}

// The autostart command writes the entry for the program under NIMBRELLE_RUNTIME_DIR without
// showing the frame; the menu then checks the item and a second command removes the entry.
TEST_F(PopupMenuTest, AutostartCommandTogglesTheEntryForThisProgram) {
    Start(true);
    Command(kCommandAutostart);
    EXPECT_FALSE(app.IsFrameShown());  // autostart does not show the frame
    ASSERT_TRUE(AutostartEnabled());
    EXPECT_EQ(testsupport::readFile(AutostartEntryPath()),
              AutostartEntryText(std::string(NIMBRELLE_RUNTIME_DIR) + "/nimbrelle"));
    Fill();
    EXPECT_TRUE(menu->FindCommand(kCommandAutostart)->checked);
    Command(kCommandAutostart);
    EXPECT_FALSE(AutostartEnabled());
}

}  // namespace
