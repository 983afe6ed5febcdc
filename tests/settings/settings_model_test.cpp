// The settings dialog's logic against a real settings store in a private XDG home: what OK
// writes and reports, the panorama items, the preselected server, storing a city, the empty
// search and the plug-ins offered.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "common/error_stage.h"
#include "common/registry.h"
#include "tests/support/temp_env.h"
#include "tools/reg/reg_command.h"
#include "ui/settings/city_store.h"
#include "ui/settings/panorama_items.h"
#include "ui/settings/provider_catalog.h"
#include "ui/settings/search_report.h"
#include "ui/settings/settings_state.h"

namespace {

namespace fs = std::filesystem;

// Runs the reg tool's export and returns only its standard output. The tests compare two exports
// to show that a call left the whole store unchanged; the command's own result is not checked.
std::string Export() {
    std::ostringstream out, err;
    RunRegCommand({"export"}, out, err);
    return out.str();
}

// The value starts empty, so the checks on a deleted city key rely on an absent value reading back
// as the empty text.
std::string ReadText(const std::string& key, const char* name) {
    std::string value;
    RegReadString(HKEY_CURRENT_USER, key, name, &value);
    return value;
}

// The starting value is one no test expects, so a value that was never written fails the check
// instead of passing as 0.
uint32_t ReadNumber(const std::string& key, const char* name) {
    uint32_t value = 12345;
    RegReadDword(HKEY_CURRENT_USER, key, name, &value);
    return value;
}

// The env member is built before SetUp runs, so every value SetUp writes lands in that test's own
// store and nothing carries over between tests.
class SettingsModel : public ::testing::Test {
  protected:
    // The current city is Paris. Oslo gets a key too, so the list of cities to auto-update is not
    // empty and the loop test can untick its first entry.
    void SetUp() override {
        RegWriteString(HKEY_CURRENT_USER, kProductKey, "LocationName", "Paris");
        RegWriteString(HKEY_CURRENT_USER, kLocationsKey + std::string("Paris"), "ProviderName",
                       "AccuWeather");
        RegWriteString(HKEY_CURRENT_USER, kLocationsKey + std::string("Oslo"), "ProviderName",
                       "AccuWeather");
        RegWriteString(HKEY_CURRENT_USER, kProductKey, "DateFormat", "d MMMM yyyy");
        RegWriteString(HKEY_CURRENT_USER, kProductKey, "Language", "English");
        RegWriteDword(HKEY_CURRENT_USER, kProductKey, "SIUnits", 1);
    }
    testsupport::TempEnv env;
};

TEST_F(SettingsModel, OkWithoutChangesWritesOnlyStartPeriodAndUnits) {
    // Taken out before the snapshot so the snapshot lacks it. Deleting the two values OK writes
    // must then give back exactly this snapshot, which shows that no other value was touched.
    RegDeleteNamedValue(HKEY_CURRENT_USER, kProductKey, "SIUnits");
    const SettingsState state = ReadSettingsState();
    const std::string before = Export();
    // Passing the same state twice means nothing changed, so the returned mask of change bits must
    // be 0 even though two values are still written.
    EXPECT_EQ(ApplySettingsState(state, state), 0);
    const std::string after = Export();
    EXPECT_NE(before, after);
    EXPECT_EQ(ReadNumber(kProductKey, "DoTnext"), 1u);
    // Whatever SIUnits default ReadSettingsState picked while the value was missing, OK stores it
    // as 1 or 0.
    EXPECT_EQ(ReadNumber(kProductKey, "SIUnits"), state.siUnits ? 1u : 0u);
    // Nothing else: taking the two values out again gives the store as it was.
    RegDeleteNamedValue(HKEY_CURRENT_USER, kProductKey, "DoTnext");
    RegDeleteNamedValue(HKEY_CURRENT_USER, kProductKey, "SIUnits");
    EXPECT_EQ(Export(), before);
}

// Each case edits one field, then checks the value OK stored and the bit it returned. Cases with
// bit 0 are changes that are written but not reported.
TEST_F(SettingsModel, EachChangeWritesItsValueAndItsBit) {
    const std::string city = kLocationsKey + std::string("Paris");
    const std::string product = kProductKey;
    struct Case {
        const char* what;
        void (*change)(SettingsState&);
        std::string key;
        const char* value;
        std::string expected;  // a text, or "#" and a number
        int bit;
    };
    // Panorama items count from 0: item 2 is the third picture and is stored as the relative path
    // "Panoramas\\Panorama 2.jpg", while item 6 is the user's own picture and stores panoramaFile
    // as it stands.
    const Case cases[] = {
        {"panorama 3", [](SettingsState& s) { s.panoramaItem = 2; }, city, "PanoramaPath",
         "Panoramas\\Panorama 2.jpg", kSettingsPanorama},
        {"own picture",
         [](SettingsState& s) {
             s.panoramaItem = 6;
             s.panoramaFile = "/home/u/Pictures/lake.png";
         },
         city, "PanoramaPath", "/home/u/Pictures/lake.png", kSettingsPanorama},
        {"blur", [](SettingsState& s) { s.panoramaBlur = 4; }, city, "PanoramaBlur", "#4",
         kSettingsPanorama},
        {"shading", [](SettingsState& s) { s.shading = 1; }, city, "Shading", "#1",
         kSettingsShading},
        {"moon", [](SettingsState& s) { s.moonShading = 0; }, product, "MoonShading", "#0",
         kSettingsMoonShading},
        {"flare", [](SettingsState& s) { s.lensFlare = 1; }, product, "LensFlare", "#1",
         kSettingsLensFlare},
        {"skin", [](SettingsState& s) { s.skinName = "Night"; }, product, "SkinName", "Night",
         kSettingsSkin},
        {"auto-update", [](SettingsState& s) { s.autoUpdating = 5; }, product, "AutoUpdating", "#5",
         0},
        {"city not auto-updated", [](SettingsState& s) { s.autoUpdateCities[0].checked = false; },
         kLocationsKey + std::string("Oslo"), "bAutoUpdate", "#0", 0},
        {"start period", [](SettingsState& s) { s.weatherIn6Hours = false; }, product, "DoTnext",
         "#0", 0},
        {"date place", [](SettingsState& s) { s.dateOnExtended = false; }, product, "DateExt", "#0",
         kSettingsDatePlace},
        {"date format", [](SettingsState& s) { s.dateFormat = "dd.MM."; }, product, "DateFormat",
         "dd.MM.", kSettingsDateFormat},
        {"units", [](SettingsState& s) { s.siUnits = false; }, product, "SIUnits", "#0", 0},
        {"language", [](SettingsState& s) { s.language = "German"; }, product, "Language", "German",
         kSettingsLanguage},
        {"update check", [](SettingsState& s) { s.checkForUpdates = false; }, product,
         "CheckForUpdates", "#0", kSettingsCheckForUpdates},
    };
    // Each case starts from what is in the store now, so the values earlier cases wrote become
    // this case's baseline and are not undone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SettingsState before = ReadSettingsState();
        // Guards the auto-update case, which unticks entry 0 and expects the Oslo key to change.
        ASSERT_EQ(before.autoUpdateCities.front().name, "Oslo");  // as the store lists them
        SettingsState after = before;
        c.change(after);
        // Only the one field differs, so the mask must hold exactly that case's bit, or 0 for the
        // unreported ones.
        EXPECT_EQ(ApplySettingsState(before, after), c.bit);
        // A leading "#" marks a number: it is read as a DWORD and formatted back as "#" plus
        // digits, so "#4" matches a stored 4.
        if (c.expected[0] == '#')
            EXPECT_EQ("#" + std::to_string(ReadNumber(c.key, c.value)), c.expected);
        else
            EXPECT_EQ(ReadText(c.key, c.value), c.expected);
        // A skin change also raises SkinSwitch, which LoadSkinValues later acts on.
        if (c.bit == kSettingsSkin) {
            EXPECT_EQ(ReadNumber(product, "SkinSwitch"), 1u);
        }
        // With before and after equal nothing is reported, so a second OK right after the first
        // returns 0.
        EXPECT_EQ(ApplySettingsState(after, after), 0) << "a second OK changes nothing";
    }
}

// An empty date format is not stored as empty: OK puts some other non-empty text in its place and
// reports the date-format bit. The test does not pin the exact text, which depends on the locale.
TEST_F(SettingsModel, AnEmptyDateFormatStoresTheLocalesShortFormat) {
    const SettingsState before = ReadSettingsState();
    SettingsState after = before;
    after.dateFormat.clear();
    EXPECT_EQ(ApplySettingsState(before, after), kSettingsDateFormat);
    EXPECT_FALSE(ReadText(kProductKey, "DateFormat").empty());
    EXPECT_NE(ReadText(kProductKey, "DateFormat"), "d MMMM yyyy");
}

TEST_F(SettingsModel, ACustomPanoramaIsTheSeventhItem) {
    RegWriteString(HKEY_CURRENT_USER, kLocationsKey + std::string("Paris"), "PanoramaPath",
                   "/home/u/Pictures/lake.jpg");
    const SettingsState state = ReadSettingsState();
    EXPECT_EQ(state.panoramaItem, 6);
    // With a custom file and true as the last argument the list has nine entries: the six pictures
    // at 0 to 5, the file's bare name at 6, then the two browse entries at 7 and 8.
    const PanoramaItems custom = MakePanoramaItems(state.panoramaItem, state.panoramaFile, true);
    ASSERT_EQ(custom.texts.size(), 9u);
    EXPECT_EQ(custom.texts[6], "lake.jpg");
    EXPECT_EQ(custom.selected, 6);
    EXPECT_EQ(custom.browseItem, 7);
    EXPECT_EQ(custom.browseWebItem, 8);

    // A built-in path is mapped back to its number, so "Panorama 4.jpg" gives item 4.
    RegWriteString(HKEY_CURRENT_USER, kLocationsKey + std::string("Paris"), "PanoramaPath",
                   "Panoramas\\Panorama 4.jpg");
    const SettingsState builtIn = ReadSettingsState();
    // With a built-in picture and false there are seven entries, and browseWebItem is -1, meaning
    // no such entry.
    const PanoramaItems plain =
        MakePanoramaItems(builtIn.panoramaItem, builtIn.panoramaFile, false);
    EXPECT_EQ(plain.selected, 4);
    EXPECT_EQ(plain.texts.size(), 7u);  // six pictures and "Browse...", no gallery
    // Shown numbers are one higher than the index: item 2 reads "Panorama №3" while its file is
    // "Panorama 2.jpg".
    EXPECT_EQ(plain.texts[2], "Panorama \u21163");
    EXPECT_EQ(plain.browseWebItem, -1);
}

// In the cases below, a country's mapped service is chosen when it has a site address and is in
// the list, and otherwise the Open-Meteo entry is chosen. RU falls back this way while its
// service's address is empty.
TEST(ServerPreselection, ByCountryWhenTheServiceCanBeReached) {
    testsupport::TempEnv env;
    const std::vector<ProviderEntry> all = {
        {"AccuWeather", "a"}, {"GisMeteo", "g"}, {"Open-Meteo", "o"}, {"WetterCom", "w"}};
    // A non-empty variable counts as an address, and the two set to empty count as none.
    env.set("NIMBRELLE_SITE_WETTERCOM", "http://127.0.0.1:1");
    env.set("NIMBRELLE_SITE_GISMETEO", "");
    env.set("NIMBRELLE_SITE_ACCUWEATHER", "");
    struct Case {
        const char* country;
        const char* expected;
    } cases[] = {{"DE", "WetterCom"},  {"CZ", "WetterCom"},  {"MK", "WetterCom"},
                 {"TR", "WetterCom"},  {"RU", "Open-Meteo"},  // GisMeteo has no address
                 {"US", "Open-Meteo"}, {"", "Open-Meteo"}};
    // PreselectProvider returns an index into the list it is given, so the name is looked up
    // through it.
    for (const Case& c : cases)
        EXPECT_EQ(all[PreselectProvider(all, c.country)].name, c.expected) << c.country;

    // Once that service has an address, a country mapped to it selects it.
    env.set("NIMBRELLE_SITE_GISMETEO", "http://127.0.0.1:1");
    EXPECT_EQ(all[PreselectProvider(all, "UA")].name, "GisMeteo");
    // ProviderForCountry is the plain mapping: it names a service even when no list holds it, and
    // no address is checked.
    EXPECT_EQ(ProviderForCountry("TW"), "MeteoNova");
    EXPECT_EQ(ProviderForCountry("BR"), "AccuWeather");

    const std::vector<ProviderEntry> without = {{"AccuWeather", "a"}, {"Intellicast", "i"}};
    // From a list lacking the fallback entry, FR gets index 0. An empty list has no index to give
    // and yields -1.
    EXPECT_EQ(PreselectProvider(without, "FR"), 0);
    EXPECT_EQ(PreselectProvider({}, "FR"), -1);
    // This name counts as configured although no variable for it was set here.
    EXPECT_TRUE(ProviderSiteConfigured("MET_Norway"));
    // The _WAP variant is checked through its own variable, written in capitals with the suffix
    // kept.
    env.set("NIMBRELLE_SITE_GISMETEO_WAP", "http://127.0.0.1:1");
    EXPECT_TRUE(ProviderSiteConfigured("GisMeteo_WAP"));
}

// Each test starts with Paris as the current city, holding an identifier and an alias.
class CityStore : public ::testing::Test {
  protected:
    void SetUp() override {
        RegWriteString(HKEY_CURRENT_USER, kProductKey, "LocationName", "Paris");
        RegWriteString(HKEY_CURRENT_USER, paris, "LocationID", "en/fr/paris/623");
        RegWriteString(HKEY_CURRENT_USER, paris, "LocationAlias", "Home");
    }
    // Every choice shares one provider and library path. The identifier is built from the name, so
    // a check on LocationID shows which call wrote the key.
    CityChoice Choice(const std::string& name) {
        return {name, "AccuWeather", "/opt/nimbrelle/wpVarlo.so", "id-" + name};
    }
    testsupport::TempEnv env;
    const std::string paris = kLocationsKey + std::string("Paris");
};

TEST_F(CityStore, ReplaceWritesTheNewCityThenDeletesTheOld) {
    // Passing true replaces the current city: the new key is written and made current, and the old
    // key is deleted.
    ASSERT_EQ(StoreCity(Choice("Oslo, Norway"), true), CityStoreResult::Stored);
    const std::string oslo = kLocationsKey + std::string("Oslo, Norway");
    EXPECT_EQ(ReadText(kProductKey, "LocationName"), "Oslo, Norway");
    EXPECT_EQ(ReadText(oslo, "ProviderName"), "AccuWeather");
    EXPECT_EQ(ReadText(oslo, "ProviderDLL"), "/opt/nimbrelle/wpVarlo.so");
    EXPECT_EQ(ReadText(oslo, "LocationID"), "id-Oslo, Norway");
    EXPECT_EQ(ReadText(paris, "LocationID"), "");  // the old key is gone

    // Adding keeps the city before; replacing a city with itself keeps its alias.
    ASSERT_EQ(StoreCity(Choice("Paris"), false), CityStoreResult::Stored);
    // Adding with false leaves the Oslo key in place.
    EXPECT_EQ(ReadText(oslo, "ProviderName"), "AccuWeather");
    // The alias is written again so the next replace can show whether replacing a city with itself
    // keeps it.
    RegWriteString(HKEY_CURRENT_USER, paris, "LocationAlias", "Home");
    ASSERT_EQ(StoreCity(Choice("Paris"), true), CityStoreResult::Stored);
    EXPECT_EQ(ReadText(paris, "LocationAlias"), "Home");
    EXPECT_EQ(ReadText(paris, "LocationID"), "id-Paris");
}

TEST_F(CityStore, AFailedWriteKeepsTheCurrentCity) {
    // A store that can no longer be written: the current city and its key stay as they were.
    const fs::path store = env.configHome() / "Quorvane";
    // The snapshot is taken before the permissions change, so the final compare covers every
    // value.
    const std::string before = Export();
    // The owner may still list and read the folder but not create, rename or delete in it, and
    // each file inside becomes read-only, so a write StoreCity tries has to fail.
    fs::permissions(store, fs::perms::owner_read | fs::perms::owner_exec);
    for (const fs::directory_entry& f : fs::directory_iterator(store))
        fs::permissions(f.path(), fs::perms::owner_read);
    const CityStoreResult result = StoreCity(Choice("Oslo"), true);
    // Permissions come back before any check, so a failed expectation or the skip below still
    // leaves writable files behind.
    for (const fs::directory_entry& f : fs::directory_iterator(store))
        fs::permissions(f.path(), fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(store, fs::perms::owner_all);
    // Root ignores these permission bits, so the outcome cannot be checked. The skip comes only
    // after the restore.
    if (getuid() == 0) GTEST_SKIP() << "root writes read-only files";
    EXPECT_EQ(result, CityStoreResult::WriteFailed);
    // A failed replace keeps the old key and the current city name.
    EXPECT_EQ(Export(), before);
}

// The refused names are empty, blanks only, containing a backslash, a tab or a line break, and 256
// characters long. Because 255 characters pass CityNameUsable, the length limit sits at 255.
TEST_F(CityStore, NamesThatCannotBeKeysAndCitiesWithoutIdentifierAreRefused) {
    const std::string before = Export();
    for (const std::string& bad :
         {std::string(), std::string("   "), std::string("Paris\\France"), std::string("Pa\tris"),
          std::string("Oslo\n"), std::string(256, 'x')})
        EXPECT_EQ(StoreCity(Choice(bad), true), CityStoreResult::BadName) << bad;
    // A usable name with an empty identifier is refused with its own result.
    CityChoice noId = Choice("Oslo");
    noId.locationId.clear();
    EXPECT_EQ(StoreCity(noId, true), CityStoreResult::NoIdentifier);
    EXPECT_EQ(Export(), before);
    EXPECT_TRUE(CityNameUsable(std::string(255, 'x')));
    EXPECT_TRUE(CityNameUsable("Москва (Россия)"));
}

// The sinks collect every log line and every report. Each report is flattened to code, data and
// error joined by bars.
TEST(EmptySearch, LogsAlwaysAndReportsAProbeCity) {
    std::vector<std::string> lines, reports;
    const EmptySearchSinks sinks{
        [&](const std::string& line) { lines.push_back(line); },
        [&](const std::string& code, const std::string& data, int32_t error) {
            reports.push_back(code + "|" + data + "|" + std::to_string(error));
        }};
    // A plain Latin name on this service is reported, with the service and the quoted name as
    // data.
    OnEmptySearch("AccuWeather", "London", sinks);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "ERROR_CANT_FIND_CITY|AccuWeather, 'London'|-666");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "ERROR:\tLocation(s) by string \"London\" not found!");

    OnEmptySearch("AccuWeather", "Londn", sinks);  // a typing error is no fault of the service
    OnEmptySearch("GisMeteo", "London", sinks);    // nor a Latin name on a Russian service
    // Both searches are logged but not reported, so lines grows to 3 while reports stays at 1.
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(lines.size(), 3u);
    // A Cyrillic name on the _WAP variant of the Russian service is reported.
    OnEmptySearch("GisMeteo_WAP", "Минск", sinks);
    EXPECT_EQ(reports.size(), 2u);
}

// Six files go into the folder, and only one of them survives ListProviders.
TEST(ProviderList, OnlyPluginsThatNameAProviderOnce) {
    testsupport::TempEnv env;
    const fs::path folder = env.root() / "program";
    fs::create_directories(folder);
    const fs::path runtime = NIMBRELLE_RUNTIME_DIR;
    const fs::path fixtures = NIMBRELLE_PLUGIN_FIXTURES;
    fs::copy_file(runtime / "wpVarlo.so", folder / "wpVarlo.so");
    // The copy exports the same provider name, so only one of the two may be listed.
    fs::copy_file(runtime / "wpVarlo.so", folder / "wpVarloCopy.so");  // the same name again
    fs::copy_file(fixtures / "wpWithoutExport.so", folder / "wpWithoutExport.so");
    fs::copy_file(fixtures / "wpNullProvider.so", folder / "wpNullProvider.so");
    // Files named like plug-ins that cannot be loaded, and a real file without the wp prefix, are
    // passed over.
    testsupport::writeFile(folder / "wpBroken.so", "not a library");
    testsupport::writeFile(folder / "Varlo.so", "not named like a plug-in");

    // The folder is passed with a trailing separator, as program folders are throughout these
    // tests.
    const std::vector<ProviderEntry> list = ListProviders(folder.string() + "/");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "AccuWeather");
    // The entry kept is the original file, not the copy.
    EXPECT_EQ(list[0].path, (folder / "wpVarlo.so").string());
}

}  // namespace
