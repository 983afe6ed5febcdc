// Update Weather in the real main window on the offscreen platform, as a new user meets it: a
// city set up for AccuWeather against the stand-in site, no forecast yet. A tap on the "NO
// FORECAST" panel runs the real plug-in in the download dialog and the panels show the stand-in's
// forecast; later, from the popup menu's command with the site down, the dialog keeps its error
// on screen and the forecast shown stays.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <cstring>

#include "app/orvella.h"
#include "app/screen_record.h"
#include "common/registry.h"
#include "tests/app/gui_fixture.h"
#include "tests/standin/standin.h"
#include "tests/support/temp_env.h"
#include "ui/controls/temp_label.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/dialogs/dialog_window.h"

namespace {

const char* const kCity = "Paris, France";

bool ReadUpdateTime(SystemTime* t) {
    uint32_t size = sizeof *t;
    return RegReadBinary(HKEY_CURRENT_USER, kLocationsKey + std::string(kCity), "UpdateTime", t,
                         &size);
}

class MainWindowRefreshTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureGuiApplication();
        FillScreenRecord();
        ASSERT_TRUE(site.running());
        ASSERT_TRUE(reports.running());
        env.set("NIMBRELLE_SITE_ACCUWEATHER", site.baseUrl());
        env.set("NIMBRELLE_REPORT_SERVER", reports.baseUrl() + "/");
        RegWriteDword(HKEY_CURRENT_USER, kProductKey, "PerfIndex", 50);
        RegWriteDword(HKEY_CURRENT_USER, kProductKey, "CheckForUpdates", 0);
        const std::string key = kLocationsKey + std::string(kCity);
        RegWriteString(HKEY_CURRENT_USER, key, "ProviderName", "AccuWeather");
        RegWriteString(HKEY_CURRENT_USER, key, "ProviderDLL",
                       std::string(NIMBRELLE_RUNTIME_DIR) + "/wpVarlo.so");
        RegWriteString(HKEY_CURRENT_USER, key, "LocationID", "en/fr/paris/623");
        RegWriteString(HKEY_CURRENT_USER, kProductKey, "LocationName", kCity);

        CommandLine line;
        line.minimized = true;
        app.SetCommandLine(line);
        ASSERT_TRUE(app.Start(std::string(NIMBRELLE_RUNTIME_DIR) + "/nimbrelle", true));
        app.frameWindow()->Send(WM_SHOW_FRAME, 0, 0);
        ASSERT_NE(app.panels(), nullptr);
    }
    void TearDown() override { app.Release(); }

    // What the panels say for the shown period, and what the forecast holds for it.
    std::string ShownTemperature() { return app.panels()->temperature().meanText(); }
    int ForecastTemperature() {
        return app.location()->days[app.day()].periods[app.period()].values.tempM;
    }

    testsupport::TempEnv env;
    standin::Server site{standin::SitesFolder() / "accuweather"};
    standin::Server reports;
    COrvella app;
};

TEST_F(MainWindowRefreshTest, UpdateWeatherFromTheMessagePanelThenWithTheSiteDown) {
    // A new city: no forecast, the message panel in the middle, no refresh yet.
    EXPECT_EQ(app.panels()->header().title(), kCity);
    EXPECT_FALSE(app.panels()->periodAvailable());
    SystemTime stamp{};
    EXPECT_FALSE(ReadUpdateTime(&stamp));

    // The tap: the download dialog runs over the window while the plug-in fetches.
    bool dialogOverWindow = false;
    bool animationPaused = false;
    auto* probe = new QTimer();
    probe->setInterval(5);
    QObject::connect(probe, &QTimer::timeout, [&, probe] {
        DialogWindow* dialog = ActiveDialogWindow();
        if (!dialog || !dialog->window()) return;
        probe->stop();
        probe->deleteLater();
        dialogOverWindow = dialog->window()->parent() == app.frameWindow();
        animationPaused = !app.IsAnimating() && !app.innerWindow()->IsEnabled();
    });
    probe->start();
    const Area panel = app.panels()->forePanel().PanelRect();
    const intptr_t at = MakeLParam(panel.x + panel.width / 2, panel.y + panel.height / 2);
    app.innerWindow()->Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
    app.innerWindow()->Send(WM_LBUTTONUP, 0, at);
    EXPECT_TRUE(dialogOverWindow);
    EXPECT_TRUE(animationPaused);
    EXPECT_EQ(OpenDialogCount(), 0);

    ASSERT_TRUE(ReadUpdateTime(&stamp));
    ASSERT_TRUE(app.panels()->periodAvailable());
    const int temperature = ForecastTemperature();
    EXPECT_NE(temperature, -666);
    EXPECT_EQ(ShownTemperature(), TemperatureText(temperature, true));
    EXPECT_EQ(app.TrayTip().rfind(std::string(kCity) + "\n", 0), 0u) << app.TrayTip();
    EXPECT_FALSE(site.requests().empty());
    EXPECT_TRUE(app.IsAnimating());  // the window is back in business
    EXPECT_TRUE(app.innerWindow()->IsEnabled());

    // The site is down; Update Weather from the popup menu's command.
    env.set("NIMBRELLE_SITE_ACCUWEATHER", "http://127.0.0.1:1");
    bool dialogRan = false;
    auto* watch = new QTimer();
    watch->setInterval(5);
    QObject::connect(watch, &QTimer::timeout, [&, watch] {
        if (!dialogRan && ActiveDialogWindow() != nullptr) dialogRan = true;
        if (dialogRan && ActiveDialogWindow() == nullptr) {
            watch->stop();
            watch->deleteLater();
        }
    });
    watch->start();
    QElapsedTimer overall;
    overall.start();
    app.frameWindow()->Send(WM_COMMAND, kCommandUpdateWeather, 0);
    ASSERT_TRUE(PumpUntil([&] { return dialogRan && OpenDialogCount() == 0; }, 20000));
    // The failure stayed on screen for its 2 seconds and was reported.
    EXPECT_GE(overall.elapsed(), 2000);
    ASSERT_TRUE(reports.waitForRequests(1, std::chrono::seconds(5)));
    bool reported = false;
    for (const standin::Request& r : reports.requests())  // "_" travels as %5f
        reported |= r.target.find("error_code_app=ERROR%5fCANT%5fRETRIEVE%5fFORECAST&") !=
                    std::string::npos;
    EXPECT_TRUE(reported) << reports.requests()[0].target;
    // The old forecast stays, and so does its time.
    SystemTime after{};
    ASSERT_TRUE(ReadUpdateTime(&after));
    EXPECT_EQ(std::memcmp(&after, &stamp, sizeof stamp), 0);
    EXPECT_TRUE(app.panels()->periodAvailable());
    EXPECT_EQ(ForecastTemperature(), temperature);
    EXPECT_EQ(ShownTemperature(), TemperatureText(temperature, true));
    std::string stage;
    EXPECT_FALSE(RegReadString(HKEY_CURRENT_USER, kProductKey, "LastError", &stage)) << stage;
}

}  // namespace
