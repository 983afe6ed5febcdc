#pragma once
// The popup menu's command ids and what they stand for.
#include <array>
#include <cstdint>

// Built-in panoramas 0..5 in panorama order (the ids are not ascending: Panorama 3 is 32780).
inline constexpr std::array<uint32_t, 6> kPanoramaCommands = {32775, 32776, 32780,
                                                              32777, 32781, 32778};
inline constexpr uint32_t kCommandBrowsePanorama = 32798;
inline constexpr uint32_t kCommandBrowsePanoramaOnWeb = 32818;
// Blur indexes 0..4 (0 %, 25 %, 50 %, 75 %, 100 %).
inline constexpr std::array<uint32_t, 5> kBlurCommands = {32793, 32794, 32795, 32796, 32797};
// Shading indexes 0..4 (0, 0.25, 0.5, 0.8, 1.0).
inline constexpr std::array<uint32_t, 5> kShadingCommands = {32810, 32811, 32812, 32815, 32814};
inline constexpr uint32_t kCommandRenameCity = 32816;
inline constexpr uint32_t kCommandAutostart = 32823;

// Positions in the Panorama submenu: the blur items start at 10, the Shading submenu is at 16.
inline constexpr int kBlurMenuPosition = 10;
inline constexpr int kShadingMenuPosition = 16;

// The index of id in a table, or -1.
template <size_t N>
constexpr int CommandIndex(const std::array<uint32_t, N>& table, uint32_t id) {
    for (size_t i = 0; i < N; ++i)
        if (table[i] == id) return static_cast<int>(i);
    return -1;
}
