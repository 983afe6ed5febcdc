// The report opened from the extended information screen of the main window in this process on
// the offscreen platform, over the demo city's real forecast file: a tap on the day after
// tomorrow closes both and the main screen shows that day at noon.
#include <gtest/gtest.h>

#include <QTimer>
#include <functional>

#include "tests/app/main_window_start.h"
#include "tests/support/temp_env.h"
#include "ui/controls/ctrl_main_bar.h"
#include "ui/dialogs/dialog_window.h"
#include "ui/dialogs/dlg_ext_info.h"

namespace {

void Tap(platform::Window* window, int x, int y) {
    window->Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(x, y));
    window->Send(WM_LBUTTONUP, 0, MakeLParam(x, y));
}

// Runs act once ready() holds, polled every 5 ms from whichever loop runs.
void When(std::function<bool()> ready, std::function<void()> act) {
    auto* timer = new QTimer();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, ready, act] {
        if (!ready()) return;
        timer->stop();
        timer->deleteLater();
        act();
    });
    timer->start();
}

TEST(ReportCommand, ATapOnTheDayAfterTomorrowShowsThatDayAtNoon) {
    testsupport::TempEnv env;
    COrvella app;
    ASSERT_TRUE(StartMainWindow(app, env, "rain"));
    app.frameWindow()->Send(WM_SHOW_FRAME, 0, 0);
    ASSERT_EQ(app.day(), 0);

    // The extended screen opens on a tap on the picture; its Report button opens the report.
    When(
        [] {
            CDlgExtInfo* screen = CDlgExtInfo::Running();
            return screen && ActiveDialogWindow() == &screen->dialogWindow();
        },
        [] {
            CDlgExtInfo* screen = CDlgExtInfo::Running();
            const Area& bar = screen->mainBar().absoluteRect();
            const Area& b = screen->mainBar().child(CCtrlMainBar::kReport - 1)->rect();
            // Seven tiles of 60 pixels come to rest with today at the left edge.
            When([start = ActiveDialogWindow()] { return ActiveDialogWindow() != start; },
                 [] {
                     QTimer::singleShot(2000,
                                        [] { Tap(ActiveDialogWindow()->window(), 150, 200); });
                 });
            Tap(ActiveDialogWindow()->window(), bar.x + b.x + b.width / 2,
                bar.y + b.y + b.height / 2);
        });
    Tap(app.innerWindow(), 120, 200);
    EXPECT_EQ(app.day(), 2);
    EXPECT_EQ(app.period(), 1);
    EXPECT_EQ(app.panels()->arrows().day, 2);
    EXPECT_TRUE(app.IsAnimating());  // the main window runs again
    app.Release();
}

}  // namespace
