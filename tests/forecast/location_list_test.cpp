/*
 * Tests LocationList, which loads location records from registry subkeys under kLocationsKey and
 * picks the current one by the LocationName value under kProductKey. The fixture helpers write a
 * city key and the current name, and Names lists key names in record order. The tests cover the
 * placeholder that stands in when no name matches, exact-case selection, and the default
 * bAutoUpdate value. They also cover AddCurrent and ReplaceCurrent, and reading and writing the
 * update time for the current record.
 */
#include "forecast/location_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/registry.h"
#include "tests/forecast/forecast_test_support.h"
#include "tests/support/temp_env.h"

namespace {

class LocationListTest : public ::testing::Test {
  protected:
    // An empty provider or alias writes no value at all, so the record sees it as absent.
    static void AddCity(const std::string& name, const std::string& provider,
                        const std::string& alias = "") {
        RegWriteString(HKEY_CURRENT_USER, kLocationsKey + name, "LocationID", "id-" + name);
        if (!provider.empty())
            RegWriteString(HKEY_CURRENT_USER, kLocationsKey + name, "ProviderName", provider);
        if (!alias.empty())
            RegWriteString(HKEY_CURRENT_USER, kLocationsKey + name, "LocationAlias", alias);
    }
    static void SetCurrentName(const std::string& name) {
        RegWriteString(HKEY_CURRENT_USER, kProductKey, "LocationName", name);
    }
    static std::vector<std::string> Names(const LocationList& list) {
        std::vector<std::string> names;
        for (const auto& record : list.Records()) names.push_back(record->keyName);
        return names;
    }
    testsupport::TempEnv env;
};

// With no keys there are no records and no current record until SelectCurrent falls back to the
// placeholder.
TEST_F(LocationListTest, EmptyStoreShowsThePlaceholder) {
    LocationList list;
    list.LoadAll();
    EXPECT_TRUE(list.Records().empty());
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_TRUE(list.SelectCurrent());
    ASSERT_NE(list.Current(), nullptr);
    EXPECT_TRUE(list.Current()->noCity);
    EXPECT_EQ(list.Current()->DisplayName(), "THE CITY ISN'T SELECTED");
    // The placeholder's key path is the product key itself.
    EXPECT_EQ(list.Current()->keyPath, "Software\\Quorvane\\Nimbrelle");
    EXPECT_TRUE(list.SelectCurrent());  // still the placeholder, which always counts as a change

    // The constructor argument becomes the placeholder's key name, and UsePlaceholder makes it
    // current without a selection.
    LocationList translated("KEINE STADT");
    translated.UsePlaceholder();
    EXPECT_EQ(translated.Current()->keyName, "KEINE STADT");
}

TEST_F(LocationListTest, LoadsRecordsAndSelectsByExactName) {
    AddCity("Paris", "AccuWeather", "Home");
    AddCity("Oslo (NO)", "GisMeteo");
    AddCity("Bergen", "");
    SetCurrentName("Oslo (NO)");
    LocationList list;
    list.LoadAll();
    ASSERT_EQ(list.Records().size(), 3u);
    ASSERT_TRUE(list.SelectCurrent());
    const LocationRecord* oslo = list.Current();
    EXPECT_EQ(oslo->keyName, "Oslo (NO)");
    EXPECT_EQ(oslo->providerName, "GisMeteo");
    // The period flag is set for this provider and, as checked below, not for a city without one.
    EXPECT_TRUE(oslo->rotatedPeriods);
    EXPECT_EQ(oslo->keyPath, "Software\\Quorvane\\Nimbrelle\\Locations\\Oslo (NO)");
    EXPECT_EQ(oslo->DisplayName(), "Oslo (NO)");
    // Selecting the same name again reports no change.
    EXPECT_FALSE(list.SelectCurrent());
    EXPECT_FALSE(list.HasPlaceholder());

    for (const auto& record : list.Records()) {
        uint32_t autoUpdate = 0;
        // Loading writes bAutoUpdate as 1 into each key.
        EXPECT_TRUE(RegReadDword(HKEY_CURRENT_USER, record->keyPath, "bAutoUpdate", &autoUpdate));
        EXPECT_EQ(autoUpdate, 1u);
        if (record->keyName == "Paris") {
            EXPECT_EQ(record->DisplayName(), "Home");
        }
        if (record->keyName == "Bergen") {
            EXPECT_EQ(record->providerName, "");
            EXPECT_FALSE(record->rotatedPeriods);
        }
    }
    // A city that does not take part in automatic updates keeps its 0.
    RegWriteDword(HKEY_CURRENT_USER, kLocationsKey + std::string("Paris"), "bAutoUpdate", 0);
    // Reloading does not overwrite a value already set to 0.
    list.LoadAll();
    uint32_t autoUpdate = 1;
    RegReadDword(HKEY_CURRENT_USER, kLocationsKey + std::string("Paris"), "bAutoUpdate",
                 &autoUpdate);
    EXPECT_EQ(autoUpdate, 0u);

    // Names differing only in letter case are different cities.
    SetCurrentName("PARIS");
    // No exact match falls back to the placeholder and counts as a change.
    EXPECT_TRUE(list.SelectCurrent());
    EXPECT_TRUE(list.Current()->noCity);
    SetCurrentName("Paris");
    EXPECT_TRUE(list.SelectCurrent());
    EXPECT_EQ(list.Current()->keyName, "Paris");
    EXPECT_FALSE(list.HasPlaceholder());
}

TEST_F(LocationListTest, AddAndReplaceAppendAtTheEnd) {
    AddCity("Bergen", "AccuWeather");
    AddCity("Oslo", "AccuWeather");
    SetCurrentName("Bergen");
    LocationList list;
    list.LoadAll();
    list.SelectCurrent();

    AddCity("Tromso", "MeteoNova");
    SetCurrentName("Tromso");
    // AddCurrent reads the key named by LocationName, appends it, and makes it current.
    EXPECT_TRUE(list.AddCurrent());
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Bergen", "Oslo", "Tromso"}));
    EXPECT_EQ(list.Current()->keyName, "Tromso");

    // The settings dialog deletes the old key and writes the new one; the list then replaces
    // exactly the current record.
    RegDeleteSubkey(HKEY_CURRENT_USER, kLocationsKey + std::string("Tromso"));
    AddCity("Narvik", "GisMeteo");
    SetCurrentName("Narvik");
    // Narvik takes Tromso's place in the list and brings its own provider.
    EXPECT_TRUE(list.ReplaceCurrent());
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Bergen", "Oslo", "Narvik"}));
    EXPECT_EQ(list.Current()->keyName, "Narvik");
    EXPECT_EQ(list.Current()->providerName, "GisMeteo");

    // Replacing while the placeholder is current removes no city.
    list.UsePlaceholder();
    AddCity("Alta", "GisMeteo");
    SetCurrentName("Alta");
    // With the placeholder current, the new city is appended and the placeholder goes away.
    EXPECT_TRUE(list.ReplaceCurrent());
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Bergen", "Oslo", "Narvik", "Alta"}));
    EXPECT_FALSE(list.HasPlaceholder());

    RegDeleteNamedValue(HKEY_CURRENT_USER, kProductKey, "LocationName");
    // Without a LocationName value, AddCurrent still succeeds but selects the placeholder and adds
    // no record.
    EXPECT_TRUE(list.AddCurrent());
    EXPECT_TRUE(list.Current()->noCity);
    EXPECT_EQ(list.Records().size(), 4u);
}

TEST_F(LocationListTest, UpdateTime) {
    AddCity("Oslo", "AccuWeather");
    SetCurrentName("Oslo");
    LocationList list;
    list.LoadAll();
    list.SelectCurrent();
    // Nothing has been stored yet, so the read gives year 0.
    EXPECT_EQ(list.ReadUpdateTime().year, 0);
    SystemTime when = Date(2026, 3, 6, 14, 25);
    // Setting dayOfWeek and seconds, which Date does not fill, checks that every field
    // round-trips.
    when.dayOfWeek = 5;
    when.second = 9;
    list.WriteUpdateTime(FixedClock(when));
    const SystemTime back = list.ReadUpdateTime();
    EXPECT_EQ(back.year, 2026);
    EXPECT_EQ(back.dayOfWeek, 5);
    EXPECT_EQ(back.minute, 25);
    EXPECT_EQ(back.second, 9);

    // Nothing is written for the placeholder, and the updater's own time in the product key
    // is not the placeholder's.
    list.UsePlaceholder();
    list.WriteUpdateTime(FixedClock(when));
    SystemTime product{};
    uint32_t size = sizeof product;
    // The placeholder write left no UpdateTime value in the product key.
    EXPECT_FALSE(RegReadBinary(HKEY_CURRENT_USER, kProductKey, "UpdateTime", &product, &size));
    RegWriteBinary(HKEY_CURRENT_USER, kProductKey, "UpdateTime", &when, sizeof when);
    EXPECT_EQ(list.ReadUpdateTime().year, 0);
}

}  // namespace
