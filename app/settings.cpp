/*
 * Loads the program's settings from the product key under HKEY_CURRENT_USER and converts between
 * stored codes and the values the program uses. ReadDwordOrDefault reads a value or writes its
 * default back, and LoadSettings calls it for each setting in a fixed order. The FromIndex and
 * ToIndex pairs map the five shading steps to fractions and back through two tables. Window
 * positions are packed as two signed 16-bit halves of one DWORD.
 */
#include "app/settings.h"

#include "common/registry.h"
#include "common/system_description.h"

namespace {

// The five shading steps, indexed by the stored code 0..4; the two tables differ only at index 3
// (0.8 here, 0.75 for the moon).
constexpr float kShading[] = {0.0f, 0.25f, 0.5f, 0.8f, 1.0f};
constexpr float kMoonShading[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

// Returns the stored DWORD when it can be read; otherwise it stores fallback so the key holds it
// next time, and returns fallback whether or not that write succeeds.
uint32_t ReadDwordOrDefault(const char* name, uint32_t fallback) {
    uint32_t value = 0;
    if (RegReadDword(HKEY_CURRENT_USER, kProductKey, name, &value)) return value;
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, name, fallback);
    return fallback;
}

// Picks the table entry closest to value; on a tie the lower index wins, because only a strictly
// smaller distance replaces best. Example: 0.7 in kShading is 0.2 from 0.5 and 0.1 from 0.8,
// giving index 3.
uint32_t NearestIndex(const float* table, float value) {
    uint32_t best = 0;
    for (uint32_t i = 1; i < 5; ++i) {
        const float d = table[i] > value ? table[i] - value : value - table[i];
        const float b = table[best] > value ? table[best] - value : value - table[best];
        if (d < b) best = i;
    }
    return best;
}

}  // namespace

Settings LoadSettings() {
    Settings s;
    // SIUnits defaults to the locale's measurement system; any nonzero stored value counts as
    // true.
    s.siUnits = ReadDwordOrDefault("SIUnits", IsMetric() ? 1 : 0) != 0;
    s.weatherIn6Hours = ReadDwordOrDefault("DoTnext", 1) != 0;
    s.extendedDate = ReadDwordOrDefault("DateExt", 1) != 0;
    // DateFormat is a string, so it follows the same read-or-write-default rule by hand.
    if (!RegReadString(HKEY_CURRENT_USER, kProductKey, "DateFormat", &s.dateFormat)) {
        s.dateFormat = LongDateFormat();
        RegWriteString(HKEY_CURRENT_USER, kProductKey, "DateFormat", s.dateFormat);
    }
    s.checkForUpdates = ReadDwordOrDefault("CheckForUpdates", 1) != 0;
    s.autoUpdating = ReadDwordOrDefault("AutoUpdating", 2);
    // Code 3 gives 0.75; a stored code above 4 keeps the struct's initial moonShading.
    s.moonShading = MoonShadingFromIndex(ReadDwordOrDefault("MoonShading", 3), s.moonShading);
    s.lensFlareAlpha =
        LensFlareAlphaFromSetting(ReadDwordOrDefault("LensFlare", 2), s.lensFlareAlpha);
    s.pinned = ReadDwordOrDefault("PinWindow", 0) != 0;
    return s;
}

float ShadingFromIndex(uint32_t index, float current) {
    return index <= 4 ? kShading[index] : current;
}

float MoonShadingFromIndex(uint32_t index, float current) {
    return index <= 4 ? kMoonShading[index] : current;
}

uint32_t ShadingToIndex(float shading) {
    return NearestIndex(kShading, shading);
}
uint32_t MoonShadingToIndex(float moonShading) {
    return NearestIndex(kMoonShading, moonShading);
}

uint8_t LensFlareAlphaFromSetting(uint32_t value, uint8_t current) {
    switch (value) {
        case 0:
            return 0;
        case 1:
            return 128;
        case 2:
            return 255;
        default:
            return current;
    }
}

// Each half is cast to int16_t, so halves above 0x7FFF come back negative: 0xFFFF0010 decodes to x
// 16, y -1.
WindowPosition DecodeWindowPos(uint32_t value) {
    return {static_cast<int16_t>(value & 0xFFFF), static_cast<int16_t>(value >> 16)};
}

// Coordinates are cut to 16 bits before packing, so values outside -32768..32767 wrap;
// EncodeWindowPos(16, -1) gives 0xFFFF0010, which DecodeWindowPos turns back into (16, -1).
uint32_t EncodeWindowPos(int x, int y) {
    return (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) | static_cast<uint16_t>(x);
}
