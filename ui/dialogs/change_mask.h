#pragma once
// The change mask: what the dialogs opened from the main window changed, applied by the main
// window bit by bit after the last dialog has closed.
#include <cstdint>

inline constexpr uint32_t kChangeUpdateWeather = 0x01;
inline constexpr uint32_t kChangeCityReplaced = 0x02;
inline constexpr uint32_t kChangeCitySelected = 0x04;
inline constexpr uint32_t kChangeCityAdded = 0x08;
inline constexpr uint32_t kChangeCityDeleted = 0x10;
inline constexpr uint32_t kChangePanorama = 0x20;
inline constexpr uint32_t kChangeShading = 0x40;
inline constexpr uint32_t kChangeMoonShading = 0x80;
inline constexpr uint32_t kChangeLensFlare = 0x100;
inline constexpr uint32_t kChangeDatePlace = 0x200;
inline constexpr uint32_t kChangeDateFormat = 0x400;
inline constexpr uint32_t kChangeDayChosen = 0x800;
inline constexpr uint32_t kChangeCheckForUpdates = 0x1000;
inline constexpr uint32_t kChangeLanguage = 0x2000;
inline constexpr uint32_t kChangeSkin = 0x4000;
