#pragma once
// Darkening and lightening in place. A null surface means the back buffer; rectangles are cut
// to the surface.
#include "graphics/surface.h"

// Each channel c becomes Inv[level][c] (top byte 0); level 0 leaves the surface untouched.
void Shade(CSurface* surface, int level);
void ShadeRect(int x, int y, int w, int h, CSurface* surface, int level);
// Each pixel becomes Lerp(pixel, white, a).
void Lighten(CSurface* surface, int a);
void LightenRect(int x, int y, int w, int h, CSurface* surface, int a);
// dstA = Mul[dstA][min(255, maskA + bias)] wherever both surfaces have a pixel.
void MultiplyAlpha(const CSurface& mask, CSurface& dst, int bias);
