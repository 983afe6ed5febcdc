#pragma once
// Where a dialog's column of panels goes between the header and the soft-key bar: centred when
// the panels are shorter than the space, else starting at the header's bottom and scrollable.
// The panels start displaced downwards by content top so that the first timer ticks slide them
// into place.
#include <vector>

#include "ui/dialogs/scroll_indicator.h"

struct ColumnLayout {
    std::vector<int> ys;    // each panel's y as laid out (displaced for the slide-in)
    std::vector<int> rest;  // each panel's y once at rest
    int total = 0;          // the panels' heights together
    int available = 0;      // the space between header and bar
    int padding = 0;        // centring gap above the first panel
    int contentTop = 0;     // the first panel may not lie below this y
    int contentBottom = 0;  // the last panel may not lie above this y
    int mirrorLine = 0;     // reflections mirror under the column's resting bottom
    ScrollIndicator indicator;
};

// heights: the panels' heights in order. header: its y and height; barY: the soft-key bar's y.
ColumnLayout LayoutColumn(const std::vector<int>& heights, int headerY, int headerHeight, int barY,
                          int screenWidth, float scale);
