#pragma once
// The thin bar at the right edge of a scrolling dialog that tells where the visible part of
// the column lies. Drawn as two darkened strips (right edge and its mirror at the left edge)
// with a lightened thumb line inside each.

struct IndicatorTrack {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct ScrollIndicator {
    bool shown = false;
    int origin = 0;         // the first panel's y at the content's start
    int contentLength = 0;  // the column's height
    int visibleLength = 0;  // the space it scrolls in
    IndicatorTrack track;
    int thumbPos = 0;  // where the thumb line is drawn (y)
    int thumbLength = 0;
    int drawnLength = 0;  // the thumb as drawn: shrinks against an end while pulled past it
    int cap = 1;          // end-cap size

    // Places the thumb for the first panel at firstY.
    void Update(int firstY);
    // Draws onto the back buffer (nothing when not shown).
    void Draw(int screenWidth) const;
};
