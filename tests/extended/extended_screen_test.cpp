// The extended information screen in the real main window on the offscreen platform: two
// AccuWeather cities against the stand-in site, a real settings store and forecast file in a
// temporary folder. Taps go to the inner window and then to the dialog windows as they open.
#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/orvella.h"
#include "app/screen_record.h"
#include "common/registry.h"
#include "common/time_math.h"
#include "platform/core/clock.h"
#include "skin/skin_selection.h"
#include "tests/app/gui_fixture.h"
#include "tests/dialogs/dialog_test_host.h"
#include "tests/standin/standin.h"
#include "tests/support/temp_env.h"
#include "ui/dialogs/change_mask.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/dialogs/dialog_window.h"
#include "ui/dialogs/dlg_ext_info.h"
#include "ui/dialogs/dlg_locations.h"

namespace {

const char* const kParis = "Paris, France";
const char* const kBerlin = "Berlin";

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

// The extended screen is up and waits for taps in its own window.
bool ScreenWaits() {
    CDlgExtInfo* screen = CDlgExtInfo::Running();
    return screen && ActiveDialogWindow() && ActiveDialogWindow() == &screen->dialogWindow();
}

void TapBarButton(int button) {
    CDlgExtInfo* screen = CDlgExtInfo::Running();
    const Area& bar = screen->mainBar().absoluteRect();
    const Area& b = screen->mainBar().child(button - 1)->rect();
    Tap(ActiveDialogWindow()->window(), bar.x + b.x + b.width / 2, bar.y + b.y + b.height / 2);
}

// The cities dialog is up over the screen.
bool CitiesWait() {
    return CDlgLocations::Running() && ActiveDialogWindow() &&
           ActiveDialogWindow() == &CDlgLocations::Running()->dialogWindow();
}

void TapCityPanel(size_t index) {
    const Area& r = CDlgLocations::Running()->panels()[index]->absoluteRect();
    Tap(ActiveDialogWindow()->window(), r.x + 20, r.y + r.height / 2);
}

void TapCross(size_t index) {
    const auto& panel = *CDlgLocations::Running()->panels()[index];
    const Area& p = panel.absoluteRect();
    const Area& x = panel.deleteButton()->rect();
    Tap(ActiveDialogWindow()->window(), p.x + x.x + x.width / 2, p.y + x.y + x.height / 2);
}

std::vector<std::string> CityKeys() {
    std::vector<std::string> keys;
    RegEnumSubkeys(HKEY_CURRENT_USER, kLocationsKey, &keys);
    return keys;
}

class ExtendedScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureGuiApplication();
        FillScreenRecord();
        ASSERT_TRUE(site.running());
        env.set("NIMBRELLE_SITE_ACCUWEATHER", site.baseUrl());
        env.set("NIMBRELLE_REPORT_SERVER", "http://127.0.0.1:9");
        RegWriteDword(HKEY_CURRENT_USER, kProductKey, "PerfIndex", 50);
        RegWriteDword(HKEY_CURRENT_USER, kProductKey, "CheckForUpdates", 0);
        for (const char* city : {kParis, kBerlin}) {
            const std::string key = kLocationsKey + std::string(city);
            RegWriteString(HKEY_CURRENT_USER, key, "ProviderName", "AccuWeather");
            RegWriteString(HKEY_CURRENT_USER, key, "ProviderDLL",
                           std::string(NIMBRELLE_RUNTIME_DIR) + "/wpVarlo.so");
            RegWriteString(HKEY_CURRENT_USER, key, "LocationID", "en/fr/paris/623");
        }
        RegWriteString(HKEY_CURRENT_USER, kProductKey, "LocationName", kParis);
        CommandLine line;
        line.minimized = true;
        app.SetCommandLine(line);
        ASSERT_TRUE(app.Start(std::string(NIMBRELLE_RUNTIME_DIR) + "/nimbrelle", true));
        app.frameWindow()->Send(WM_SHOW_FRAME, 0, 0);
        ASSERT_NE(app.panels(), nullptr);
        // A forecast from the stand-in, so that a tap in the middle opens the screen.
        app.UpdateWeatherCommand();
        ASSERT_TRUE(app.panels()->periodAvailable());
    }
    void TearDown() override { app.Release(); }

    // A tap in the middle of the picture: the screen opens and the tap returns once it closed.
    void TapPicture() { Tap(app.innerWindow(), 120, 200); }

    testsupport::TempEnv env;
    standin::Server site{standin::SitesFolder() / "accuweather"};
    COrvella app;
};

TEST_F(ExtendedScreenTest, ATapOpensTheScreenAndATapOutsideTheBarClosesIt) {
    SystemTime updated = SystemClock().LocalNow();
    ASSERT_TRUE(AddSeconds(updated, -5 * 60 - 10));
    RegWriteBinary(HKEY_CURRENT_USER, kLocationsKey + std::string(kParis), "UpdateTime", &updated,
                   sizeof updated);
    int rows = 0;
    std::string line;
    bool extended = false, footerAway = false, paused = false;
    When(ScreenWaits, [&] {
        CDlgExtInfo* screen = CDlgExtInfo::Running();
        rows = screen->grid().rows();
        line = screen->lastUpdate().text();
        extended = app.panels()->header().extended();
        footerAway = app.panels()->footer().rect().y >= app.pageHeight();
        paused = !app.IsAnimating();
        SaveScreen("extended-screen.png");
        // Display change meanwhile: the panels the screen points at stay.
        app.OnScreenChange();
        Tap(ActiveDialogWindow()->window(), 120, screen->grid().rect().y + 5);
    });
    const MainPanels* before = app.panels();
    TapPicture();
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(line, "Weather was updated 5 minute(s) ago");
    EXPECT_TRUE(extended);
    EXPECT_TRUE(footerAway);
    EXPECT_TRUE(paused);
    // Closed: the panels are the main screen's again (rebuilt for the postponed display
    // change), and the window runs.
    EXPECT_EQ(OpenDialogCount(), 0);
    ASSERT_NE(app.panels(), nullptr);
    EXPECT_NE(app.panels(), before);
    EXPECT_FALSE(app.panels()->header().extended());
    EXPECT_TRUE(app.IsAnimating());
    EXPECT_EQ(app.panels()->header().title(), kParis);
}

TEST_F(ExtendedScreenTest, AReloadRequestWaitsUntilTheScreenHasClosed) {
    bool stillOpen = false;
    When(ScreenWaits, [&] {
        // The updater asks for a reload while the screen is up: the screen keeps answering.
        app.frameWindow()->Post(WM_RELOAD_FORECAST, 0, 0);
        PumpUntil([] { return false; }, 300);
        stillOpen = ScreenWaits();
        Tap(ActiveDialogWindow()->window(), 120, CDlgExtInfo::Running()->grid().rect().y + 5);
    });
    TapPicture();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(OpenDialogCount(), 0);
    // Then the reload runs and the window animates again.
    ASSERT_TRUE(PumpUntil([&] { return app.IsAnimating(); }, 5000));
    EXPECT_TRUE(app.panels()->periodAvailable());
}

TEST_F(ExtendedScreenTest, CitiesSelectAndDeleteChangeTheShownCity) {
    // The cities are listed as the store lists the keys: Berlin, Paris, then "Add city...".
    When(ScreenWaits, [] { TapBarButton(CCtrlMainBar::kCities); });
    When(CitiesWait, [] {
        SaveScreen("cities-dialog.png");
        TapCityPanel(0);
    });
    TapPicture();
    std::string name;
    RegReadString(HKEY_CURRENT_USER, kProductKey, "LocationName", &name);
    EXPECT_EQ(name, kBerlin);
    EXPECT_EQ(app.location()->keyName, kBerlin);
    EXPECT_EQ(app.panels()->header().title(), kBerlin);

    // Delete Paris: the first tap on its cross asks, the second deletes; a tap on the empty
    // area closes, and the main window reads the list again.
    bool asked = false;
    When(ScreenWaits, [] { TapBarButton(CCtrlMainBar::kCities); });
    When(CitiesWait, [&] {
        TapCross(1);
        asked = CDlgLocations::Running()->panels()[1]->armed() && CityKeys().size() == 2u;
        TapCross(1);
        Tap(ActiveDialogWindow()->window(), 120, 10);
    });
    TapPicture();
    EXPECT_TRUE(asked);
    EXPECT_EQ(CityKeys(), std::vector<std::string>{kBerlin});
    ASSERT_EQ(app.locations().Records().size(), 1u);
    EXPECT_EQ(app.location()->keyName, kBerlin);
}

TEST_F(ExtendedScreenTest, UpdateReachesTheSiteAndExitEndsTheProgramWithTheScreenOpen) {
    const size_t before = site.requests().size();
    When(ScreenWaits, [] { TapBarButton(CCtrlMainBar::kUpdate); });
    TapPicture();
    EXPECT_GT(site.requests().size(), before);
    EXPECT_EQ(OpenDialogCount(), 0);

    When(ScreenWaits, [] { TapBarButton(CCtrlMainBar::kExit); });
    TapPicture();
    // Every dialog is gone first, then the close comes round again and the windows go.
    EXPECT_EQ(OpenDialogCount(), 0);
    EXPECT_EQ(CDlgExtInfo::Running(), nullptr);
    ASSERT_TRUE(PumpUntil(
        [&] { return app.innerWindow() == nullptr || app.innerWindow()->IsDestroyed(); }));
    EXPECT_FALSE(app.panels()->header().extended());
    TakeQuitRequest();
}

}  // namespace

TEST_F(ExtendedScreenTest, TheChangeMaskAppliesItsBitsInOrder) {
    // Settings stored by the dialogs: no shading for the city; Berlin deleted meanwhile.
    RegWriteDword(HKEY_CURRENT_USER, kLocationsKey + std::string(kParis), "Shading", 0);
    RegDeleteSubkey(HKEY_CURRENT_USER, kLocationsKey + std::string(kBerlin));
    ASSERT_EQ(app.locations().Records().size(), 2u);
    // The list is read again before the chosen day is shown, so the jump is not undone by the
    // location switch.
    app.ApplyChangeMask(kChangeShading | kChangeCityDeleted | kChangeDayChosen, 4);
    EXPECT_EQ(app.shading(), 0.0f);
    ASSERT_EQ(app.locations().Records().size(), 1u);
    EXPECT_EQ(app.location()->keyName, kParis);
    EXPECT_EQ(app.day(), 3);
    EXPECT_EQ(app.period(), 1);
    EXPECT_EQ(app.panels()->header().shownDay(), 3);
}
