#pragma once
// Copying one surface onto another. dst null means the back buffer; alpha is the overall
// opacity (0 draws nothing). The blend follows which of the two surfaces has an alpha plane:
// both: Over (erase in erase mode); source only: Lerp with the source alpha; neither: a copy at
// alpha 255 (setting a destination alpha plane to 255) or Lerp with alpha. Every drawing is cut
// to its destination's bounds; drawings onto surfaces without alpha plane and the scaled ones
// also to the clip rectangle.
#include "graphics/surface.h"

// At (x, y), size 1:1.
void Draw(const CSurface& src, int x, int y, CSurface* dst = nullptr, int alpha = 255);
// The whole source onto (x, y, w, h): nearest sampling, or bilinear for a source with alpha plane
// onto a destination without (which needs w >= 2 and h >= 2).
void DrawScaled(const CSurface& src, int x, int y, int w, int h, CSurface* dst = nullptr,
                int alpha = 255);
// The source rectangle (sx, sy, sw, sh) onto (x, y, w, h), nearest sampling. A source rectangle
// reaching outside the source is cut to it.
void DrawPart(const CSurface& src, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
              CSurface* dst = nullptr, int alpha = 255);
// Nine-grid drawing of a source with alpha plane: corners cw x ch drawn 1:1, edges and centre
// stretched to fill (x, y, w, h).
void DrawFrame(const CSurface& src, int x, int y, int w, int h, int cw, int ch,
               CSurface* dst = nullptr, int alpha = 255);
