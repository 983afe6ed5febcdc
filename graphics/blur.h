#pragma once
// The progressive diagonal four-tap blur, in place: for d = 1..radius each value becomes the
// average of its four diagonal neighbours at distance d (coordinates clamped to the surface),
// rows top to bottom and pixels left to right, so earlier results feed later ones.
#include <cstdint>

#include "graphics/surface.h"

// The alpha plane (if any), then the colour plane; null means the back buffer.
void Blur(CSurface* surface, int radius);
// One pass with distance d over a 32-bit plane (blue, green, red; the top byte becomes 0).
void BlurPass(uint32_t* plane, int width, int height, int stride, int d);
// One pass with distance d over an 8-bit plane.
void BlurPassAlpha(uint8_t* plane, int width, int height, int stride, int d);
// The text shadow's softening: one pass with distance 1 over a mask's plane.
void BlurMask(CSurfaceMeta& mask);
