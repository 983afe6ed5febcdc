#pragma once
// The area record shared by the skin, the frame, the caption buttons and the controls: right
// and bottom are the last pixel inside (x + width - 1, y + height - 1).
#include <cstdint>

struct Area {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool Contains(int px, int py) const {
        return width > 0 && height > 0 && px >= left && px <= right && py >= top && py <= bottom;
    }
    bool operator==(const Area&) const = default;
};

constexpr Area MakeArea(int32_t x, int32_t y, int32_t width, int32_t height) {
    return Area{x, y, x + width - 1, y + height - 1, x, y, width, height};
}
