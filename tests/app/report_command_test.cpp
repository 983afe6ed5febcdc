// The report opened from the main window in this process on the offscreen platform, over the
// demo city's real forecast file: a tap on the day after tomorrow chooses day 3.
#include <gtest/gtest.h>

#include "app/orvella.h"
#include "app/screen_record.h"
#include "common/registry.h"
#include "tests/app/gui_fixture.h"
#include "tests/dialogs/dialog_test_host.h"
#include "tests/support/temp_env.h"
#include "tools/demo_forecast/demo_city.h"

namespace {

TEST(ReportCommand, TheDayAfterTomorrowIsChosenAsDayThree) {
    testsupport::TempEnv env;
    EnsureGuiApplication();
    FillScreenRecord();
    env.set("NIMBRELLE_REPORT_SERVER", "http://127.0.0.1:9");
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, "PerfIndex", 50);
    ASSERT_TRUE(WriteDemoCity(*FindDemoWeather("rain")));
    COrvella app;
    CommandLine line;
    line.minimized = true;
    app.SetCommandLine(line);
    ASSERT_TRUE(app.Start(std::string(NIMBRELLE_RUNTIME_DIR) + "/nimbrelle", true));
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
