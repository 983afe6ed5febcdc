#pragma once
// The program's settings as read at start-up, each missing value written with its default so
// that after the first start the product key holds a complete set.
#include <cstdint>
#include <string>

struct Settings {
    bool siUnits = true;
    bool weatherIn6Hours = true;  // DoTnext
    bool extendedDate = true;     // DateExt
    std::string dateFormat;
    bool checkForUpdates = true;
    uint32_t autoUpdating = 2;  // interval code 0..6
    float moonShading = 0.75f;
    uint8_t lensFlareAlpha = 255;  // 0, 128 or 255
    bool pinned = false;           // PinWindow
};

// Reads SIUnits, DoTnext, DateExt, DateFormat, CheckForUpdates, AutoUpdating, MoonShading,
// LensFlare and PinWindow in this order, writing each default when missing.
Settings LoadSettings();

// Index <-> float mappings of the shading settings. An index above 4 leaves the current value.
float ShadingFromIndex(uint32_t index, float current);      // 0, 0.25, 0.5, 0.8, 1.0
float MoonShadingFromIndex(uint32_t index, float current);  // 0, 0.25, 0.5, 0.75, 1.0
uint32_t ShadingToIndex(float shading);
uint32_t MoonShadingToIndex(float moonShading);
// LensFlare 0 off, 1 half, 2 full; other values keep the current alpha.
uint8_t LensFlareAlphaFromSetting(uint32_t value, uint8_t current);

// WindowPos: x in the low 16 bits, y in the high 16 bits, both signed.
struct WindowPosition {
    int x = 0;
    int y = 0;
};
WindowPosition DecodeWindowPos(uint32_t value);
uint32_t EncodeWindowPos(int x, int y);
