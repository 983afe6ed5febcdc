#pragma once
// The layout values of a skin: sizes, margins, colours and scene coefficients, read from the
// skin's "Skin.ini". Field names are the file's keys. Sizes marked "scaled" are written in the
// file at twice the display resolution (like the skin's images) and hold display pixels here;
// the defaults below are already display pixels.
#include <cstdint>
#include <string>

#include "common/area.h"

// Only x and y set: the caption buttons take their size from their images.
constexpr Area MakeSkinPoint(int32_t x, int32_t y) {
    Area r;
    r.x = x;
    r.y = y;
    return r;
}

struct SkinValues {
    // Panels (scaled).
    int BkgndPanelShadowDistance = 3;  // shadow offset of panel backgrounds
    int BkgndPanelMarginDX = 7;        // horizontal corner margin of panel backgrounds
    int BkgndPanelMarginDY = 6;        // vertical corner margin of panel backgrounds
    int MainMenuBarHeight = 50;        // main menu bar of the extended screen
    int MainMenuBarMarginDX = 2;
    int MainMenuBarMarginDY = 6;
    // Labels: colour 0x00BBGGRR and opacity 0..255.
    uint32_t LabelsColor = 0x00FFFFFF;
    int LabelsOpacity = 128;
    // Extended screen (scaled).
    int ExtInfoPanelsHeight = 40;   // one row of the extended information grid
    int LastUpdateLineHeight = 12;  // the line telling the age of the forecast
    // Scene coefficients (not scaled).
    double LampOffsetCoeffHorz = 0.0;         // sun/moon shift left, in scene widths
    double LampOffsetCoeffVert = 0.0625;      // sun/moon shift up, in scene heights
    double CloudsVerticalOffsetCoeff = 0.22;  // clouds top, in scene heights
    // Default blur index 0..4 of the built-in panoramas "Panoramas\Panorama N.jpg".
    int Panorama0DefBlur = 3;
    int Panorama1DefBlur = 3;
    int Panorama2DefBlur = 3;
    int Panorama3DefBlur = 0;
    int Panorama4DefBlur = 3;
    int Panorama5DefBlur = 3;
    // Rows, headers, footers and bars (scaled).
    int ReportPanelsHeight = 160;   // report panels
    int LocationPanelsHeight = 40;  // rows of the city list
    int MainHeaderHeightLite = 40;  // main header, compact layout
    int MainHeaderHeightExt = 60;   // main header, extended layout
    int MainFooterHeightLite = 40;  // main footer, compact layout
    int MainFooterHeightExt = 35;   // main footer, extended layout
    int HeadersHeightStd = 40;      // dialog headers, standard
    int HeadersHeightExt = 60;      // dialog headers, extended
    int MenuBarsHeight = 40;        // dialog soft-key bars
    // The skin's own effect levels, copied into the settings once after a skin change.
    int MoonShading = 3;  // moon shadow strength index 0..4
    int LensFlare = 2;    // lens flare level 0..2
    // The device frame: the screen area inside it and the caption buttons' positions.
    Area DisplayRect = MakeArea(6, 25, 240, 400);
    Area BtnCloseXY = MakeSkinPoint(205, 4);
    Area BtnPinXY = MakeSkinPoint(164, 4);

    bool operator==(const SkinValues&) const = default;
};

// The default blur of built-in panorama 0..5; 0 for any other index.
int PanoramaDefBlur(const SkinValues& values, int index);

// The values of a "Skin.ini" text: every key keeps its default unless the text holds it as
// Key=value; (first occurrence of the key text, then the next "=", then the next ";").
// Values outside their range (negative sizes, opacity above 255, effect levels and blur indexes
// beyond their menus, non-finite coefficients, empty display areas) keep the default too.
SkinValues ParseSkinValues(const std::string& iniText);
