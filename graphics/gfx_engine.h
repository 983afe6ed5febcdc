#pragma once
// The engine's process-wide drawing state: back buffer, clip rectangle, current target, blend
// mode, fade table, mirror line and text settings. User-interface thread only.
#include <cstdint>
#include <vector>

#include "graphics/gfx_rect.h"
#include "graphics/surface.h"

class PresentTarget;

enum BlendMode { kBlendNormal = 0, kBlendErase = 1 };

struct GfxState {
    PresentTarget* window = nullptr;
    GfxRect windowRect;
    int clientWidth = 0;
    int clientHeight = 0;
    int64_t clientArea = 0;
    CSurface backBuffer;  // no alpha plane, client size
    GfxRect clip;         // inclusive
    GfxRect full;         // (0, 0, width - 1, height - 1)
    CSurface* target = nullptr;
    int blendMode = kBlendNormal;
    std::vector<uint8_t> fadeTable;  // one byte per back-buffer row
    float fadeFactor = 0.2f;
    int mirrorLine = 0;
    int textShadowOffset = 1;
    bool eastAsian = false;
    bool initialised = false;
    // Scratch rows reused by the drawing paths so that a frame allocates nothing once warm.
    std::vector<uint32_t> scratchColour;
    std::vector<uint8_t> scratchAlpha;
    std::vector<uint8_t> scratchAlpha2;
    std::vector<int> scratchIndex;
    std::vector<uint32_t> scratchBilinear;  // column plan and merged source rows
    std::vector<uint8_t> ramp;
};

GfxState& Gfx();

// Fails when the window is null or gone. Sets the client size, clip and full rectangles,
// (re)creates the back buffer and the fade table; the first call also builds the blend tables
// and reads the East Asian language flag from the user's locale.
bool GfxInit(PresentTarget* window);
CSurface& BackBuffer();
// The back buffer to the window's client area, to another target, or one rectangle of it.
void Present();
void PresentTo(PresentTarget* dc);
void PresentRect(PresentTarget* dc, int x, int y, int w, int h);
void ClearBackBuffer();
// With a window: the window's client area; else with fromScreen: the screen under the program's
// window; else a copy of the back buffer.
bool Capture(CSurface& surface, bool fromScreen, PresentTarget* window);
// The new clip is rect (inclusive) intersected with the full rectangle; returns the old one.
GfxRect SetClip(const GfxRect& rect);
GfxRect GetClip();
int SetBlendMode(int mode);
// The surface's colour plane shown at (x, y) of dc; nothing when alpha is 0.
void BlitToDC(const CSurface& surface, int x, int y, PresentTarget* dc, int alpha);
void SetMirrorLine(int row);
int MirrorLine();
// Words of wrapped text are single characters when set (Japanese, Chinese, Thai, Korean).
void SetEastAsianText(bool on);
bool IsEastAsianText();
// The destination surface; null means the back buffer.
CSurface& ResolveTarget(CSurface* dst);
