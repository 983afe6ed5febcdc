#pragma once
// Drawings with an opacity that varies across the screen: clouds fading in at the screen's
// left and right quarters, and panel reflections fading with distance below the mirror line.
#include "graphics/surface.h"

// Fade table entry i = trunc((1 - i / (n * f)) * 128 + 0.5) for i <= n * f, else 0, with n the
// back buffer's height.
void FillFadeTable(float factor);
// The source (with alpha plane) onto the current target at (x, y), its opacity rising from 0 to
// alpha over the left quarter of the back buffer's width and falling over the right quarter.
void DrawFaded(const CSurface& src, int x, int y, int alpha);
// The source (with alpha plane) upside down onto the back buffer below the mirror line, its top
// at 2 * mirror line - height - y, faded by the fade table with the distance from that top.
void DrawReflection(const CSurface& src, int x, int y, int alpha);
