/*
 * Keeps one process-wide record as a function-local static, created on first use and overwritten
 * by each FillScreenRecord call.
 */
#include "app/screen_record.h"

#include "platform/gui/screen.h"

ScreenRecord& TheScreen() {
    static ScreenRecord record;
    return record;
}

void FillScreenRecord() {
    const platform::ScreenFacts facts = platform::PrimaryScreen();
    ScreenRecord& record = TheScreen();
    record.width = facts.width;
    record.height = facts.height;
    record.scale = 1.0f;
    // E.g. a 1080 screen with a 1040 work area gives 40; a negative result is clamped to 0.
    record.taskbarHeight = facts.height - facts.workArea.height();
    if (record.taskbarHeight < 0) record.taskbarHeight = 0;
    record.workArea = MakeArea(facts.workArea.left, facts.workArea.top, facts.workArea.width(),
                               facts.workArea.height());
}
