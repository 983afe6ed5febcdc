/*
 * LoadLanguage reads the Language setting from the store and opens Languages/lang<name>.txt under
 * InstallDir when that is set, or under the given program folder otherwise. It fills the table
 * GetString answers from, and a key the table lacks gives the caller's default. The setting must
 * be written before LoadLanguage runs, and each load replaces the previous table. When no language
 * is stored, the locale's language name is stored instead.
 */
#include "skin/language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/registry.h"
#include "platform/core/locale_facts.h"
#include "tests/support/temp_env.h"

namespace {

// Builds a language file: the UTF-16LE byte-order mark, then each unit low byte first.
std::string FileOf(const std::u16string& units) {
    std::string bytes = "\xFF\xFE";
    for (char16_t u : units) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

class Language : public ::testing::Test {
  protected:
    // The folder ends in a separator because the paths below are built by appending to it.
    void SetUp() override { program_ = (env_.root() / "program").string() + "/"; }

    testsupport::TempEnv env_;
    std::string program_;
};

TEST_F(Language, ReadsTheChosenLanguageBesideTheProgram) {
    testsupport::writeFile(program_ + "Languages/langGerman.txt", FileOf(u"menuExit=Beenden\r\n"));
    RegWriteString(HKEY_CURRENT_USER, kProductKey, "Language", "German");
    LoadLanguage(program_);
    EXPECT_EQ(GetString("menuExit", "Exit"), "Beenden");
    EXPECT_EQ(GetString("menuUpdateWeather", "Update Weather"), "Update Weather");
}

TEST_F(Language, InstallDirWinsOverTheProgramFolder) {
    const std::string install = (env_.root() / "install").string();
    testsupport::writeFile(install + "/Languages/langGerman.txt", FileOf(u"menuExit=Ende"));
    testsupport::writeFile(program_ + "Languages/langGerman.txt", FileOf(u"menuExit=Beenden"));
    RegWriteString(HKEY_CURRENT_USER, kProductKey, "Language", "German");
    // The stored folder lacks a trailing separator, yet its file is found and wins over the
    // program folder's.
    RegWriteString(HKEY_CURRENT_USER, kProductKey, "InstallDir", install);  // no separator
    LoadLanguage(program_);
    EXPECT_EQ(GetString("menuExit", "Exit"), "Ende");
}

TEST_F(Language, MissingLanguageIsTakenFromTheLocaleAndStored) {
    LoadLanguage(program_);
    const std::string locale = platform::LocaleLanguageName();
    std::string stored;
    // An empty locale name stores nothing, so the read fails and stored stays empty.
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, kProductKey, "Language", &stored), !locale.empty());
    EXPECT_EQ(stored, locale);
}

TEST_F(Language, FailuresGiveTheDefaults) {
    testsupport::writeFile(program_ + "Languages/langGerman.txt", FileOf(u"menuExit=Beenden"));
    testsupport::writeFile(program_ + "langEvil.txt", FileOf(u"menuExit=Evil"));
    // With this folder present, "Languages/lang" + "/../../langEvil" + ".txt" would resolve to
    // langEvil.txt in the program folder, so the refusal below is really tested.
    std::filesystem::create_directories(program_ + "Languages/lang");

    RegWriteString(HKEY_CURRENT_USER, kProductKey, "Language", "German");
    LoadLanguage(program_);
    ASSERT_EQ(GetString("menuExit", "Exit"), "Beenden");

    // A reload clears the old table even when the new file is missing.
    RegWriteString(HKEY_CURRENT_USER, kProductKey, "Language", "Klingon");
    // There is no file for this name, yet the German table is gone.
    LoadLanguage(program_);
    EXPECT_EQ(GetString("menuExit", "Exit"), "Exit");
    EXPECT_TRUE(GetLanguageTable().entries().empty());

    // The setting names a file inside Languages/ only.
    RegWriteString(HKEY_CURRENT_USER, kProductKey, "Language", "/../../langEvil");
    LoadLanguage(program_);
    EXPECT_EQ(GetString("menuExit", "Exit"), "Exit");
}

// The shipped files, as the program finds them in its run-time folder.
TEST_F(Language, ShippedTranslations) {
    const std::string runtime = NIMBRELLE_RUNTIME_DIR "/";
    struct Expect {
        const char* language;
        const char* exit;
        const char* heavySnow;
    };
    for (const Expect& e : {Expect{"English", "Exit", "Heavy snow"},
                            Expect{"German", "Beenden", "Starker Schneefall"},
                            Expect{"Russian", "Выход", "Сильный снег"}}) {
        RegWriteString(HKEY_CURRENT_USER, kProductKey, "Language", e.language);
        LoadLanguage(runtime);
        EXPECT_EQ(GetString("menuExit", "?"), e.exit) << e.language;
        EXPECT_EQ(GetString("preSnowStrong", "?"), e.heavySnow) << e.language;
        // In every shipped language the unit text starts with a space.
        EXPECT_EQ(GetString("unitsMPS", "?").substr(0, 1), " ") << e.language;
    }
}

}  // namespace
