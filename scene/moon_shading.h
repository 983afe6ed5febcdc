#pragma once
// The moon in its phase: a copy of the moon picture whose unlit part keeps only a share of its
// alpha, with a soft terminator.
#include <memory>

#include "graphics/surface.h"

// Null when the plain moon is to be drawn (strength 0, |m| >= 100, or no usable picture).
std::unique_ptr<CSurface> MakeShadedMoon(const CSurface& moon, int m, float strength);
