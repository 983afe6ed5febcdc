#pragma once
// What the main-screen panels are laid out and worded from: the display area, the display
// scale, the skin's values, the settings that change their texts and the clock that says which
// day is today. The main window fills it from its own state and hands it to the panels.
#include <string>

#include "platform/core/clock.h"
#include "skin/skin_values.h"

struct PanelContext {
    int screenWidth = 240;  // the display area (the inner window's client size)
    int screenHeight = 400;
    float scale = 1.0f;
    SkinValues skin;
    bool siUnits = true;     // SIUnits
    bool dateExt = true;     // DateExt: the date on the extended screen, day words on the main one
    std::string dateFormat;  // DateFormat picture
    const Clock* clock = nullptr;  // null: the system clock

    const Clock& TheClock() const { return clock != nullptr ? *clock : SystemClock(); }
    // round(pixels x scale), half up.
    int Scaled(double pixels) const;
};
