/*
 * SelectSkin picks the skin folder, either Skin/ beside the program or the folder registered for
 * the stored SkinName. It loads that folder's Skin.ini into the values GetSkinValues returns and
 * also reloads the language. LoadSkinValues, when SkinSwitch is 1, copies the skin's shading,
 * flare and panorama settings into the store once and clears the flag. Each test has its own store
 * and a program folder whose default Skin.ini sets MainMenuBarHeight to 60.
 */
#include "skin/skin_selection.h"

#include <gtest/gtest.h>

#include <string>

#include "common/registry.h"
#include "skin/language.h"
#include "tests/support/temp_env.h"

namespace {

class SkinSelection : public ::testing::Test {
  protected:
    void SetUp() override {
        program_ = (env_.root() / "program").string() + "/";
        testsupport::writeFile(program_ + "Skin/Skin.ini", "MainMenuBarHeight=60;");
    }

    // The starting value stays when the value is absent, so it marks a value that was never
    // written.
    static uint32_t Dword(const std::string& key, const std::string& name) {
        uint32_t v = 0xDEAD;
        RegReadDword(HKEY_CURRENT_USER, key, name, &v);
        return v;
    }

    testsupport::TempEnv env_;
    std::string program_;
};

TEST_F(SkinSelection, DefaultSkinBesideTheProgram) {
    const SkinFolders folders = SelectSkin(program_);
    EXPECT_EQ(folders.defaultFolder, program_ + "Skin/");
    EXPECT_EQ(folders.currentFolder, program_ + "Skin/");
    EXPECT_EQ(GetSkinFolders().currentFolder, folders.currentFolder);
    // The loaded height is half the file's number: 60 gives 30 here, and 80 gives 40 below.
    EXPECT_EQ(GetSkinValues().MainMenuBarHeight, 30);
}

TEST_F(SkinSelection, InstalledSkinByName) {
    const std::string blue = (env_.root() / "skins" / "Blue").string();
    testsupport::writeFile(blue + "/Skin.ini", "MainMenuBarHeight=80;");
    // Stored without a trailing separator, the selected folder comes back ending in "/".
    ASSERT_TRUE(RegisterInstalledSkin("Blue", blue));  // stored without a trailing separator
    RegWriteString(HKEY_CURRENT_USER, kProductKey, "SkinName", "Blue");

    const SkinFolders folders = SelectSkin(program_);
    EXPECT_EQ(folders.defaultFolder, program_ + "Skin/");
    EXPECT_EQ(folders.currentFolder, blue + "/");
    EXPECT_EQ(GetSkinValues().MainMenuBarHeight, 40);
    EXPECT_EQ(InstalledSkinNames(), std::vector<std::string>{"Blue"});
}

TEST_F(SkinSelection, StoredFolderFormsAreNative) {
    const std::string blue = (env_.root() / "skins" / "Blue").string();
    testsupport::writeFile(blue + "/Skin.ini", "MainMenuBarHeight=80;");
    // A trailing backslash in the stored folder is turned into "/".
    RegisterInstalledSkin("Blue", blue + "\\");
    RegWriteString(HKEY_CURRENT_USER, kProductKey, "SkinName", "Blue");
    EXPECT_EQ(SelectSkin(program_).currentFolder, blue + "/");
}

TEST_F(SkinSelection, SkinNameWithoutFolderKeepsTheDefaultSkin) {
    RegWriteString(HKEY_CURRENT_USER, kProductKey, "SkinName", "Gone");
    EXPECT_EQ(SelectSkin(program_).currentFolder, program_ + "Skin/");
    EXPECT_EQ(GetSkinValues().MainMenuBarHeight, 30);
}

TEST_F(SkinSelection, MissingFileResetsToDefaults) {
    SelectSkin(program_);
    ASSERT_EQ(GetSkinValues().MainMenuBarHeight, 30);
    // A folder without Skin.ini resets every value to a default-built SkinValues instead of
    // keeping the previous ones.
    LoadSkinValues((env_.root() / "nowhere").string());
    EXPECT_EQ(GetSkinValues(), SkinValues());
}

TEST_F(SkinSelection, SkinSwitchTransfersTheSkinsSettingsOnce) {
    testsupport::writeFile(program_ + "Skin/Skin.ini",
                           "MoonShading=1;LensFlare=0;Panorama0DefBlur=2;");
    const std::string city = std::string(kLocationsKey) + "Paris";
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, "SkinSwitch", 1);
    RegWriteString(HKEY_CURRENT_USER, kProductKey, "LocationName", "Paris");
    RegWriteString(HKEY_CURRENT_USER, city, "PanoramaPath", "/home/me/mine.jpg");
    RegWriteDword(HKEY_CURRENT_USER, city, "PanoramaBlur", 4);

    // The switch copies MoonShading and LensFlare to the product key and replaces the current
    // city's own picture with panorama 0's relative path. It also takes the city's blur from the
    // skin and then sets SkinSwitch to 0.
    LoadSkinValues(program_ + "Skin/");
    EXPECT_EQ(Dword(kProductKey, "SkinSwitch"), 0u);
    EXPECT_EQ(Dword(kProductKey, "MoonShading"), 1u);
    EXPECT_EQ(Dword(kProductKey, "LensFlare"), 0u);
    std::string path;
    RegReadString(HKEY_CURRENT_USER, city, "PanoramaPath", &path);
    EXPECT_EQ(path, "Panoramas\\Panorama 0.jpg");
    EXPECT_EQ(Dword(city, "PanoramaBlur"), 2u);

    // The user's later choice survives the next start.
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, "MoonShading", 4);
    // SkinSwitch is now 0, so this load leaves the user's 4 in place.
    LoadSkinValues(program_ + "Skin/");
    EXPECT_EQ(Dword(kProductKey, "MoonShading"), 4u);
}

TEST_F(SkinSelection, NoSkinSwitchWritesNothing) {
    LoadSkinValues(program_ + "Skin/");
    // Neither an absent nor a zero SkinSwitch writes anything.
    EXPECT_EQ(Dword(kProductKey, "MoonShading"), 0xDEADu);
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, "SkinSwitch", 0);
    LoadSkinValues(program_ + "Skin/");
    EXPECT_EQ(Dword(kProductKey, "LensFlare"), 0xDEADu);
}

TEST_F(SkinSelection, SkinSwitchWithoutCityTouchesNoCity) {
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, "SkinSwitch", 1);
    LoadSkinValues(program_ + "Skin/");
    // Skin.ini here sets neither value, so 3 and 2 come from the values' defaults. With no current
    // city, no panorama path is written.
    EXPECT_EQ(Dword(kProductKey, "MoonShading"), 3u);
    EXPECT_EQ(Dword(kProductKey, "LensFlare"), 2u);
    std::string path;
    EXPECT_FALSE(RegReadString(HKEY_CURRENT_USER, kProductKey, "PanoramaPath", &path));
}

TEST_F(SkinSelection, LanguageFollowsTheSkin) {
    // The explicit length of 8 keeps the embedded zero bytes of the mark plus "m=x" in UTF-16LE.
    testsupport::writeFile(program_ + "Languages/langGerman.txt", std::string("\xFF\xFE"
                                                                              "m\0=\0x\0",
                                                                              8));
    RegWriteString(HKEY_CURRENT_USER, kProductKey, "Language", "German");
    // Only SelectSkin runs here, yet the lookup answers from the German file.
    SelectSkin(program_);
    EXPECT_EQ(GetString("m", "-"), "x");
}

}  // namespace
