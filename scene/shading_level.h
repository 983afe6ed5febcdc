#pragma once
// The time-of-day darkening of the panorama: a level 0..255 from the scroll position, so that a
// slide passes smoothly through the cycle of day and night.

// x, y: the grid scroll (0 or negative); width, height: the scene cell; strength: 0..1;
// rotated: the location's periods fall at other hours (night first), which moves the darkest
// row.
int ShadingLevel(int x, int y, int width, int height, float strength, bool rotated);
