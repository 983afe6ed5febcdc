// The report opened from the main window in this process on the offscreen platform, over the
// demo city's real forecast file: a tap on the day after tomorrow chooses day 3.
#include <gtest/gtest.h>

#include "tests/app/main_window_start.h"
#include "tests/dialogs/dialog_test_host.h"
#include "tests/support/temp_env.h"

namespace {

TEST(ReportCommand, TheDayAfterTomorrowIsChosenAsDayThree) {
    testsupport::TempEnv env;
    COrvella app;
    ASSERT_TRUE(StartMainWindow(app, env, "rain"));
    app.frameWindow()->Send(WM_SHOW_FRAME, 0, 0);

    WhenDialogRuns([](DialogWindow& d) {
        // Seven tiles of 60 pixels come to rest with today at the left edge.
        WaitFor([] { return false; }, 2000);
        d.window()->Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(150, 200));
        d.window()->Send(WM_LBUTTONUP, 0, MakeLParam(150, 200));
    });
    EXPECT_EQ(app.RunReportDialog(), 3);
    EXPECT_TRUE(app.IsAnimating());  // the main window runs again
    app.Release();
}

}  // namespace
