#pragma once
// The process-wide screen record: the desktop screen's size, the fixed scale factor, the height
// the task bar takes and the work area. Filled before start-up and again on screen changes.
#include "common/area.h"

struct ScreenRecord {
    int width = 0;
    int height = 0;
    float scale = 1.0f;
    int taskbarHeight = 0;  // screen height minus the work area's height
    Area workArea;
};

ScreenRecord& TheScreen();
// Reads the primary screen into the record (the scale stays 1.0).
void FillScreenRecord();
