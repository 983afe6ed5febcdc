#pragma once
// Grid positions of one period cell: where its sun or moon stands, where its lens flare starts
// and where its clouds hang. All positions are grid coordinates; drawing adds the scroll.

struct SceneCoefficients {
    double lampOffsetHorz = 0.0;         // sun/moon shift left, in scene widths
    double lampOffsetVert = 0.0625;      // sun/moon shift up, in scene heights
    double cloudsVerticalOffset = 0.22;  // clouds top, in scene heights
};

struct PeriodPositions {
    int celestialX = 0;
    int celestialY = 0;
    int flareX = 0;
    int flareY = 0;
    int cloudsTop = 0;
};

// day 0..6, kind (row) 0..3; the celestial position is set only when hasImage.
void LayoutPeriod(PeriodPositions& out, int day, int kind, int width, int height, bool hasImage,
                  int imageWidth, int imageHeight, const SceneCoefficients& c);
