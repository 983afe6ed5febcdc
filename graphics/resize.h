#pragma once
// Resampling a whole surface into another's size: bilinear when both scale factors exceed 0.5,
// the box average otherwise.
#include "graphics/surface.h"

enum class ResizeRule { kBilinear, kBoxAverage };

ResizeRule ChooseResizeRule(int srcW, int srcH, int dstW, int dstH);
void ResizeInto(CSurface& dst, const CSurface& src);
