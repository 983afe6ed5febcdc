/*
 * Checks LoadSettings against the values under kProductKey. On an empty store it writes every
 * default back, and stored values override the defaults unless they are out of range. Also covers
 * the mappings between slider indices and shading fractions, and the packing of a window position
 * into one dword.
 */
#include <gtest/gtest.h>

#include "app/settings.h"
#include "common/registry.h"
#include "tests/support/temp_env.h"

namespace {

TEST(Settings, FirstStartWritesEveryDefault) {
    testsupport::TempEnv env;
    // First load on an empty store: the returned settings carry the defaults, and the loop below
    // checks that each default was also written to the store.
    const Settings s = LoadSettings();
    EXPECT_TRUE(s.weatherIn6Hours);
    EXPECT_FLOAT_EQ(s.moonShading, 0.75f);
    EXPECT_EQ(s.lensFlareAlpha, 255);
    EXPECT_FALSE(s.pinned);

    const struct {
        const char* name;
        int expected;  // -1: present, any value
    } dwords[] = {{"SIUnits", -1},     {"DoTnext", 1},     {"DateExt", 1},   {"CheckForUpdates", 1},
                  {"AutoUpdating", 2}, {"MoonShading", 3}, {"LensFlare", 2}, {"PinWindow", 0}};
    for (const auto& d : dwords) {
        uint32_t v = 0;
        ASSERT_TRUE(RegReadDword(HKEY_CURRENT_USER, kProductKey, d.name, &v)) << d.name;
        if (d.expected >= 0) {
            EXPECT_EQ(v, static_cast<uint32_t>(d.expected)) << d.name;
        }
    }
    std::string format;
    EXPECT_TRUE(RegReadString(HKEY_CURRENT_USER, kProductKey, "DateFormat", &format));
}

TEST(Settings, StoredValuesWinOverDefaults) {
    testsupport::TempEnv env;
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, "DoTnext", 0);
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, "MoonShading", 7);  // out of range: keep current
    // LensFlare index 1 maps to alpha 128, where the default index 2 gives 255.
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, "LensFlare", 1);
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, "PinWindow", 1);
    RegWriteString(HKEY_CURRENT_USER, kProductKey, "DateFormat", "d.M.yyyy");
    const Settings s = LoadSettings();
    EXPECT_FALSE(s.weatherIn6Hours);
    EXPECT_FLOAT_EQ(s.moonShading, 0.75f);
    EXPECT_EQ(s.lensFlareAlpha, 128);
    EXPECT_TRUE(s.pinned);
    EXPECT_EQ(s.dateFormat, "d.M.yyyy");
}

TEST(Settings, IndexMappings) {
    // The two scales differ only at index 3: 0.8 for shading, 0.75 for moon shading.
    const float shading[] = {0.0f, 0.25f, 0.5f, 0.8f, 1.0f};
    const float moon[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (uint32_t i = 0; i < 5; ++i) {
        // -1 is the fallback for an index outside the table; for 0..4 it must never appear, and
        // each index maps to its fraction and back.
        EXPECT_FLOAT_EQ(ShadingFromIndex(i, -1.0f), shading[i]);
        EXPECT_FLOAT_EQ(MoonShadingFromIndex(i, -1.0f), moon[i]);
        EXPECT_EQ(ShadingToIndex(shading[i]), i);
        EXPECT_EQ(MoonShadingToIndex(moon[i]), i);
    }
    // Indices past the table return the supplied current value rather than clamping to the last
    // entry.
    EXPECT_FLOAT_EQ(ShadingFromIndex(7, 0.8f), 0.8f);
    EXPECT_FLOAT_EQ(MoonShadingFromIndex(5, 0.25f), 0.25f);
}

TEST(Settings, WindowPosHalvesAreSigned) {
    // The low 16 bits hold x and the high 16 bits y, each signed: 0xFFEC is -20 and 0x0064 is 100.
    const WindowPosition p = DecodeWindowPos(0x0064FFECu);
    EXPECT_EQ(p.x, -20);
    EXPECT_EQ(p.y, 100);
    EXPECT_EQ(EncodeWindowPos(-20, 100), 0x0064FFECu);
    const WindowPosition q = DecodeWindowPos(EncodeWindowPos(1500, -3));
    EXPECT_EQ(q.x, 1500);
    EXPECT_EQ(q.y, -3);
}

}  // namespace
