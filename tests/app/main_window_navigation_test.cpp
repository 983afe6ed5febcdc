// Day navigation through the main window on the offscreen platform: a key or a tap on a
// navigation arrow slides the scene to the next day and the panels then tell about that day.
#include <gtest/gtest.h>

#include "app/orvella.h"
#include "app/screen_record.h"
#include "common/registry.h"
#include "platform/gfx/text_raster.h"
#include "tests/app/gui_fixture.h"
#include "tests/support/temp_env.h"
#include "tools/demo_forecast/demo_city.h"
#include "ui/controls/label_font.h"
#include "ui/controls/temp_label.h"

namespace {

class MainWindowNavigationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureGuiApplication();
        FillScreenRecord();
        // Error reports are sent to port 9 on the local machine, so a failing start-up reports
        // nowhere during the tests.
        env.set("NIMBRELLE_REPORT_SERVER", "http://127.0.0.1:9");
        // As in StartMainWindow, a stored PerfIndex stands for the start-up probe already being
        // measured.
        RegWriteDword(HKEY_CURRENT_USER, kProductKey, "PerfIndex", 50);
        weather = FindDemoWeather("clear");
        ASSERT_NE(weather, nullptr);
        ASSERT_TRUE(WriteDemoCity(*weather));
        CommandLine line;
        line.minimized = true;
        app.SetCommandLine(line);
        ASSERT_TRUE(app.Start(std::string(NIMBRELLE_RUNTIME_DIR) + "/nimbrelle", true));
        // Showing the frame starts the animation timer; without it, the day slides pumped below
        // would never advance.
        app.frameWindow()->Send(WM_SHOW_FRAME, 0, 0);
        ASSERT_TRUE(app.IsAnimating());
        ASSERT_NE(app.panels(), nullptr);
        start = app.day();
        // The start day must leave room for one more: the captions cover days 0 to 6, and the
        // tests step to start + 1.
        ASSERT_LT(start, 6);
    }
    void TearDown() override { app.Release(); }

    // The panels show the day: arrows, caption, the demo weather's values.
    void ExpectPanelsShowDay(int day) {
        const MainPanels& panels = *app.panels();
        EXPECT_EQ(app.panels()->arrows().day, day);
        static const char* const kWords[] = {
            "Today",        "Tomorrow",    "The day after tomorrow", "In 3 days...", "In 4 days...",
            "In 5 days...", "In 6 days..."};
        // rfind with position 0 is a starts-with check: the caption must begin with the day's
        // word, and anything after it is allowed.
        EXPECT_EQ(panels.header().caption().rfind(kWords[day], 0), 0u) << panels.header().caption();
        EXPECT_EQ(panels.header().title(), kDemoCity);
        ASSERT_TRUE(panels.periodAvailable());
        // The expected text is taken from the loaded forecast for the shown day and current
        // period, so the check follows whatever values the demo week holds.
        const int mean = app.location()->days[day].periods[app.period()].values.tempM;
        EXPECT_EQ(panels.temperature().meanText(), TemperatureText(mean, true));
        // The label holds its whole text ("+24°"), the degree mark included.
        const int textWidth =
            platform::MeasureText(panels.temperature().meanText(), LabelFont(2.0f, 400, 1.0f))
                .width;
        // The label's rectangle must be wider than the measured text plus 20 pixels, so the whole
        // text, degree mark included, fits.
        EXPECT_LT(20 + textWidth, panels.temperature().rect().width);
        // The tray tip must start with the city, a newline, and then the same caption the header
        // shows.
        EXPECT_EQ(app.TrayTip().rfind(std::string(kDemoCity) + "\n" + panels.header().caption(), 0),
                  0u)
            << app.TrayTip();
    }

    testsupport::TempEnv env;
    COrvella app;
    const DemoWeather* weather = nullptr;
    int start = 0;
};

TEST_F(MainWindowNavigationTest, ArrowKeySlidesToTheNextDayAndThePanelsFollow) {
    ExpectPanelsShowDay(start);
    const int period = app.period();
    // Keys reach the inner window through the frame.
    app.frameWindow()->Send(WM_KEYDOWN, VK_RIGHT, 0);
    // The key sets the target day at once; the shown day changes only once the slide has run,
    // hence the pump.
    EXPECT_EQ(app.navigation().targetDay(), start + 1);
    ASSERT_TRUE(PumpUntil([&] { return app.day() == start + 1; }));
    EXPECT_EQ(app.period(), period);
    // After the slide, the scene is scrolled one page width left per day: from day 0 with pages
    // 240 wide, ScrollX ends at -240.
    EXPECT_EQ(app.scene().ScrollX(), -(start + 1) * app.pageWidth());
    ExpectPanelsShowDay(start + 1);
}

TEST_F(MainWindowNavigationTest, ATapOnTheRightArrowStepsOneDayAndDragsStayPut) {
    // Index 1 holds the right arrow; a press and release at its centre, with no move between them,
    // is a tap.
    const Area right = app.panels()->arrows().rects[1];
    ASSERT_TRUE(app.panels()->arrows().Visible(1));
    const intptr_t at = MakeLParam(right.x + right.width / 2, right.y + right.height / 2);
    platform::Window* inner = app.innerWindow();
    inner->Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
    inner->Send(WM_LBUTTONUP, 0, at);
    ASSERT_TRUE(PumpUntil([&] { return app.day() == start + 1; }));
    ExpectPanelsShowDay(start + 1);

    // A sideways drag of 30 pixels is below the swipe threshold: the picture springs back.
    inner->Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(150, 200));
    // The pointer moves from x 150 to x 120, which is 30 pixels sideways. The drag is taken as
    // horizontal and the press is still tracked.
    inner->Send(WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(120, 200));
    EXPECT_EQ(app.DragMode(), kDragHorizontal);
    EXPECT_TRUE(app.IsTrackingPress());
    inner->Send(WM_LBUTTONUP, 0, MakeLParam(120, 200));
    EXPECT_FALSE(app.IsTrackingPress());
    // The spring-back is a scroll of its own; once it is no longer pending, the day and the scroll
    // position are the ones before the drag.
    ASSERT_TRUE(PumpUntil([&] { return !app.navigation().dayScrollPending(); }));
    EXPECT_EQ(app.day(), start + 1);
    EXPECT_EQ(app.scene().ScrollX(), -(start + 1) * app.pageWidth());
}

TEST_F(MainWindowNavigationTest, ABackgroundReloadKeepsTheShownDayWithTheNewValues) {
    // Each key waits for its slide to finish, so every step starts from a settled day, until day 4
    // is shown.
    while (app.day() < 4) {
        const int next = app.day() + 1;
        app.frameWindow()->Send(WM_KEYDOWN, VK_RIGHT, 0);
        ASSERT_TRUE(PumpUntil([&] { return app.day() == next; }));
    }
    const int period = app.period();
    // The updater wrote another week and asks for a reload.
    const DemoWeather* rain = FindDemoWeather("rain");
    ASSERT_NE(rain, nullptr);
    ASSERT_TRUE(WriteDemoCity(*rain));
    // The checks right after Send show that the reload is handled within the message: the day, the
    // period and the scroll are kept.
    app.frameWindow()->Send(WM_RELOAD_FORECAST, 0, 0);
    EXPECT_EQ(app.day(), 4);
    EXPECT_EQ(app.period(), period);
    EXPECT_EQ(app.navigation().targetDay(), 4);
    EXPECT_EQ(app.scene().ScrollX(), -4 * app.pageWidth());
    // A clouds value of 4 on the shown day shows that the rain week's values were loaded.
    EXPECT_EQ(app.location()->days[4].periods[period].values.clouds, 4);
    ExpectPanelsShowDay(4);
}

}  // namespace
