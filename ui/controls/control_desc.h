#pragma once
// What a control is initialised from: filled by each concrete control's constructor, handed to
// CControl::Init and discarded.
#include <cstdint>
#include <string>

#include "common/area.h"

class CControl;

struct ControlDesc {
    CControl* parent = nullptr;
    Area rect;  // x and y relative to the parent (screen coordinates without one)
    uint8_t frameCornerWidth = 0;
    uint8_t frameCornerHeight = 0;
    uint32_t reflection = 0;  // also cast a mirrored reflection
    // Skin image names; empty means no image. A frame or an overlay makes the control own a
    // surface.
    std::string image;
    std::string pressedImage;
    std::string frame;
    std::string overlay;
};
