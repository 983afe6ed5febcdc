// Dialogs run modally over a real view window on the offscreen platform: the scrolling base
// with its slide-in, spring-back and fling, and the download dialog against stand-in servers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <filesystem>
#include <memory>

#include "common/error_stage.h"
#include "common/http_transfer.h"
#include "common/registry.h"
#include "platform/gui/messages.h"
#include "providers/weather_provider_interface.h"
#include "tests/dialogs/dialog_test_host.h"
#include "tests/standin/standin.h"
#include "tests/support/temp_env.h"
#include "ui/controls/control.h"
#include "ui/dialogs/cdlg.h"
#include "ui/dialogs/dialog_math.h"
#include "ui/dialogs/dialog_window.h"
#include "ui/dialogs/dlg_download.h"

namespace {

namespace fs = std::filesystem;

// Reads the breadcrumb value from the product key under HKEY_CURRENT_USER, starting from an empty
// string.
std::string LastError() {
    std::string value;
    RegReadString(HKEY_CURRENT_USER, kProductKey, "LastError", &value);
    return value;
}

// A framed control 200 wide at x 10 with the given height. It is composed at once, so it has
// pixels before any dialog lays it out.
class Panel : public CControl {
  public:
    Panel(int height) {
        ControlDesc desc;
        desc.rect = MakeArea(10, 0, 200, height);
        desc.frame = "bkgnd_panel";
        Init(desc);
        Compose(nullptr);
    }
};

// A column of two panels, 100 and 51 high, 151 in all, short enough to be centred. The right soft
// key ends with 7, so tests can tell that path from Escape, which gives 0.
class ColumnDialog : public CDlg {
  public:
    ColumnDialog() : CDlg("TITLE", "subtitle", false, "BACK", "OK", false) {
        // The breadcrumb set here is what LastError must read while the dialog runs.
        SetErrorStage("ERROR_DLG_FAILED_REPORT", "");
        LayoutPanels({&a, &b, nullptr});
    }
    void OnRightSoftKey() override { EndDialog(7); }
    Panel a{100};
    Panel b{51};
};

// Releases carry no button flag, while presses and moves carry the left button. The point is
// packed into lParam.
void Send(DialogWindow& d, uint32_t message, int x, int y) {
    d.window()->Send(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MakeLParam(x, y));
}

class DialogRun : public ::testing::Test {
  protected:
    testsupport::TempEnv env;
    DialogTestHost host;
};

TEST_F(DialogRun, AShortColumnSlidesInCentredSpringsBackAndEscapeCloses) {
    ColumnDialog dialog;
    const int headerBottom = dialog.header().rect().y + dialog.header().rect().height;
    const int available = dialog.menuBar().rect().y - headerBottom;
    // The rest position is computed as the layout does it. For example, a header bottom of 43 and
    // a bar at 360 leave 317 pixels; 317 - 151 = 166 spare, half of that is 83, so rest is 126.
    const int rest = headerBottom + RoundHalf((available - 151) * 0.5);
    EXPECT_EQ(dialog.inertia().contentTop, rest);
    // Before the slide-in each panel is moved down by the content top, so the first one starts at
    // twice rest.
    EXPECT_EQ(dialog.a.rect().y, 2 * rest);  // displaced for the slide-in
    EXPECT_FALSE(dialog.indicator().shown);

    float fling = 0.0f;
    bool sprangBack = false;
    bool paused = false;
    std::string breadcrumb;
    WhenDialogRuns([&](DialogWindow& d) {
        // Checked from inside the loop: the host counted one pause and disabled the main view
        // while the dialog is open.
        paused = host.pauses == 1 && !host.view->IsEnabled();
        breadcrumb = LastError();
        // The slide-in is over once the first panel is at rest and the dialog's timer has stopped;
        // sprangBack also depends on this.
        const bool slid = WaitFor([&] { return dialog.a.rect().y == rest && !d.TimerRunning(); });
        // A drag up by 50 that ends where the last move ended: the fling is the whole drag's.
        Send(d, WM_LBUTTONDOWN, 120, 200);
        Send(d, WM_MOUSEMOVE, 120, 150);
        // A second move to the same point adds no distance before the release.
        Send(d, WM_MOUSEMOVE, 120, 150);
        Send(d, WM_LBUTTONUP, 120, 150);
        fling = dialog.inertia().velocity;
        // Right after the release the panel still sits 50 above rest; the spring-back only happens
        // on later timer ticks.
        EXPECT_EQ(dialog.a.rect().y, rest - 50);
        sprangBack = slid && WaitFor([&] {
                         return dialog.a.rect().y == rest && dialog.b.rect().y == rest + 100 &&
                                !d.TimerRunning();
                     });
        // Escape arrives as a key release and ends the loop with 0.
        d.window()->Send(WM_KEYUP, VK_ESCAPE, 0);
    });
    EXPECT_EQ(dialog.DoModal(), 0);
    EXPECT_TRUE(paused);
    EXPECT_EQ(breadcrumb, "ERROR_DLG_FAILED_REPORT");
    EXPECT_TRUE(sprangBack);
    EXPECT_LT(fling, 0.0f);
    EXPECT_EQ(host.resumes, 0);  // not before the dialog is gone
    // At least one frame of the dialog reached the present target.
    EXPECT_GT(dialog.dialogWindow().presentCount(), 0u);
}

TEST_F(DialogRun, ClosingResumesTheMainWindowAndClearsTheBreadcrumb) {
    int result = -1;
    {
        ColumnDialog dialog;
        WhenDialogRuns([&](DialogWindow& d) {
            // Press and release on the right soft key.
            const Area& bar = dialog.menuBar().rect();
            // Thirty pixels in from the bar's right end at half its height lands on the right soft
            // key.
            const int x = bar.x + bar.width - 30;
            const int y = bar.y + bar.height / 2;
            Send(d, WM_LBUTTONDOWN, x, y);
            Send(d, WM_LBUTTONUP, x, y);
        });
        result = dialog.DoModal();
    }
    EXPECT_EQ(result, 7);
    EXPECT_EQ(host.pauses, 1);
    EXPECT_EQ(host.resumes, 1);
    EXPECT_TRUE(host.view->IsEnabled());
    EXPECT_EQ(LastError(), "");
    // No dialog is left registered once the last one is gone.
    EXPECT_EQ(OpenDialogCount(), 0);
}

// A press on the soft key that moves 30 pixels up before a release back at the press point counts
// as a drag. OnRightSoftKey does not run, and only the Escape ends the dialog, with 0.
TEST_F(DialogRun, ATapDragBeyondTheThresholdIsNoSoftKeyClick) {
    ColumnDialog dialog;
    WhenDialogRuns([&](DialogWindow& d) {
        const Area& bar = dialog.menuBar().rect();
        const int x = bar.x + bar.width - 30;
        const int y = bar.y + bar.height / 2;
        Send(d, WM_LBUTTONDOWN, x, y);
        Send(d, WM_MOUSEMOVE, x, y - 30);
        Send(d, WM_LBUTTONUP, x, y);
        d.window()->Send(WM_KEYUP, VK_ESCAPE, 0);
    });
    EXPECT_EQ(dialog.DoModal(), 0);
}

// A provider whose search is a real transfer that takes long: a drip of one byte a second.
class SlowProvider : public IWeatherProvider {
  public:
    explicit SlowProvider(std::string url) : url_(std::move(url)) {}
    // Frees the transfer this provider started last.
    ~SlowProvider() { FreeTransfer(transfer); }
    const char* GetProviderName() override { return "Slow"; }
    const char* GetProviderInfo() override { return "Undefined"; }
    // A forecast request reuses the search, so both operations fetch the same slow address.
    HttpTransfer* RequestForecast(const NotifyTarget* n, const char*) override {
        return RequestSearch(n, "x");
    }
    HttpTransfer* RequestSearch(const NotifyTarget* notify, const char*) override {
        // The transfer is kept so tests can check its abort flag, worker thread and text after the
        // dialog has gone.
        transfer = StartTextTransfer(url_, notify, 0, 0);
        return transfer;
    }
    const char* GetLocationId(const char*) override { return ""; }
    // Counts parses; a cancelled download must leave this at 0.
    void ParseForecast() override { ++parsed; }
    void FillSearchResults(ISearchResultList*) override {}
    // Counts aborts and passes each one on to the transfer.
    void Abort() override {
        ++aborts;
        AbortTransfer(transfer);
    }
    void CheckConsistency(const ForecastWeek*) override {}

    HttpTransfer* transfer = nullptr;
    int aborts = 0;
    int parsed = 0;

  private:
    std::string url_;
};

TEST_F(DialogRun, EscapeDuringASearchAbortsTheProvidersTransfer) {
    standin::Server site;
    ASSERT_TRUE(site.running());
    // The drip sends 100 bytes one a second, so the search is still running whenever the test
    // acts.
    SlowProvider provider(site.url("/_standin/drip?size=100&interval=1"));
    WhenDialogRuns([&](DialogWindow& d) {
        // While the search runs, the breadcrumb names the download dialog and the operation.
        EXPECT_EQ(LastError(), "ERROR_DLG_FAILED_DOWNLOAD->Locations");
        d.window()->Send(WM_KEYUP, VK_ESCAPE, 0);
    });
    // Escape gives result 2, and the shared result cell holds the same value.
    EXPECT_EQ(CDlgDownload::Run(&provider, kDownloadLocations, "Paris", false), 2);
    EXPECT_EQ(DownloadResultCell(), 2);
    EXPECT_EQ(provider.aborts, 1);
    ASSERT_NE(provider.transfer, nullptr);
    // The provider's abort reached the transfer itself, not just the dialog.
    EXPECT_NE(provider.transfer->abortFlag.load(), 0);
    EXPECT_EQ(provider.parsed, 0);
    // A cancel clears the breadcrumb and sends no error report.
    EXPECT_EQ(LastError(), "");
    EXPECT_TRUE(host.reports.empty());
}

TEST_F(DialogRun, AFinishedSearchLeavesNoWorkerPostingIntoTheClosedDialog) {
    const fs::path root = env.root() / "site";
    testsupport::writeFile(root / "search.html", "<html>Paris</html>");
    standin::Server site(root);
    ASSERT_TRUE(site.running());
    SlowProvider provider(site.url("/search.html"));
    // A page that arrives whole ends the search with 3.
    EXPECT_EQ(CDlgDownload::Run(&provider, kDownloadLocations, "Paris", false), 3);
    ASSERT_NE(provider.transfer, nullptr);
    // The worker thread is joined by the time Run returns, so it cannot post into the closed
    // dialog.
    EXPECT_FALSE(provider.transfer->thread.joinable());
    EXPECT_EQ(provider.transfer->text, "<html>Paris</html>");
}

TEST_F(DialogRun, ATapOnTheCrossCancelsAndATapElsewhereDoesNot) {
    standin::Server site;
    ASSERT_TRUE(site.running());
    SlowProvider provider(site.url("/_standin/drip?size=100&interval=1"));
    CDlgDownload dialog(&provider, kDownloadForecast, "", false);
    dialog.PrepareBackground();
    bool stillOpen = false;
    WhenDialogRuns([&](DialogWindow& d) {
        // A tap in the corner at (2, 2) is outside the cross and must leave the dialog open.
        Send(d, WM_LBUTTONDOWN, 2, 2);
        Send(d, WM_LBUTTONUP, 2, 2);
        stillOpen = !d.IsEnded();
        // The cross's rect is taken in window coordinates, and the tap goes to its centre.
        const Area cross = dialog.panel().abortButton()->absoluteRect();
        Send(d, WM_LBUTTONDOWN, cross.x + cross.width / 2, cross.y + cross.height / 2);
        Send(d, WM_LBUTTONUP, cross.x + cross.width / 2, cross.y + cross.height / 2);
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(provider.aborts, 1);
}

// The program closing ends the loop without a result: the provider's transfer is stopped
// before the window goes, so its worker never posts into a window (or plug-in) that is gone.
TEST_F(DialogRun, AClosingProgramStopsTheRunningTransfer) {
    standin::Server site;
    ASSERT_TRUE(site.running());
    SlowProvider provider(site.url("/_standin/drip?size=100&interval=1"));
    WhenDialogRuns([&](DialogWindow&) { QuitAllDialogs(); });
    // Quitting ends the loop before any result, so Run returns kDownloadRunning. The transfer is
    // stopped only by the following EndDialogsQuitting, and the checks after it count that abort
    // and find the worker joined.
    EXPECT_EQ(CDlgDownload::Run(&provider, kDownloadForecast, "", false), kDownloadRunning);
    EndDialogsQuitting();
    EXPECT_EQ(provider.aborts, 1);
    ASSERT_NE(provider.transfer, nullptr);
    EXPECT_FALSE(provider.transfer->thread.joinable());
}

// Up and Down push the panel as in the other dialogs; a wheel turn of 0 counts as Up.
TEST_F(DialogRun, KeysAndWheelPushTheDownloadPanel) {
    standin::Server site;
    ASSERT_TRUE(site.running());
    SlowProvider provider(site.url("/_standin/drip?size=100&interval=1"));
    CDlgDownload dialog(&provider, kDownloadForecast, "", false);
    dialog.PrepareBackground();
    std::vector<float> velocities;
    WhenDialogRuns([&](DialogWindow& d) {
        d.window()->Send(WM_KEYDOWN, VK_DOWN, 0);
        velocities.push_back(dialog.scrollVelocity());
        d.window()->Send(WM_KEYDOWN, VK_UP, 0);
        velocities.push_back(dialog.scrollVelocity());
        // The wheel delta goes in the high word of wParam, and -120 is a turn towards the user.
        d.window()->Send(WM_MOUSEWHEEL, static_cast<uintptr_t>(-120) << 16, 0);
        velocities.push_back(dialog.scrollVelocity());
        d.window()->Send(WM_MOUSEWHEEL, 0, 0);
        velocities.push_back(dialog.scrollVelocity());
        d.window()->Send(WM_KEYUP, VK_ESCAPE, 0);
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    ASSERT_EQ(velocities.size(), 4u);
    const float step = velocities[1];
    // The step is at least 10 and a whole number of pixels. Down and the negative wheel turn give
    // minus the step; Up and the zero turn give plus the step.
    EXPECT_GE(step, 10.0f);  // round(10 x scale)
    EXPECT_EQ(step, static_cast<float>(static_cast<int>(step)));
    EXPECT_EQ(velocities, (std::vector<float>{-step, step, -step, step}));
}

// A known total fills the track (the bar less the data block), cropping the filled image.
TEST_F(DialogRun, TheProgressFillRunsOverTheTrack) {
    // With no provider the panel can still be measured without running the dialog.
    CDlgDownload dialog(nullptr, kDownloadSkin, "Glass.zip", false);
    CCtrlDownload& panel = dialog.panel();
    const int track = panel.TrackLength();
    ASSERT_GT(track, 0);
    panel.progress().OnProgress(500, 1000, track);
    // Half the bytes fill half the track, rounded up. For example, a track of 151 gives (151 + 1)
    // / 2 = 76.
    EXPECT_EQ(panel.FilledLength(), (track + 1) / 2);
    panel.progress().OnProgress(1000, 1000, track);
    EXPECT_EQ(panel.FilledLength(), track);
}

TEST_F(DialogRun, AFailedDownloadShowsTheErrorForTwoSecondsAndReportsIt) {
    standin::Server content;  // serves nothing: every item is missing
    ASSERT_TRUE(content.running());
    env.set("NIMBRELLE_CONTENT_SERVER", content.baseUrl());
    CDlgDownload dialog(nullptr, kDownloadSkin, "Glass.zip", false);
    dialog.PrepareBackground();
    QElapsedTimer clock;
    clock.start();
    // A failed download ends with 1, but only after the error has been shown for at least 2000 ms.
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_GE(clock.elapsed(), 2000);
    EXPECT_EQ(DownloadResultCell(), 1);
    EXPECT_EQ(dialog.panel().progress().StatusText(), "ERROR (404)");
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].code, "ERROR_CANT_RETRIEVE_SKIN");
    EXPECT_EQ(host.reports[0].error, 404);
    // The report's data is the item name, a space and the address that failed.
    EXPECT_EQ(host.reports[0].data, "Glass.zip " + content.url("/skins/Glass.zip"));
}

TEST_F(DialogRun, ADownloadedSetupProgramIsShownInItsFolderNeverStarted) {
    const fs::path root = env.root() / "site";
    // The payload is a shell script that would create a file named RAN if it were ever executed.
    testsupport::writeFile(root / "downloads" / "nimbrelle_setup.exe", "#!/bin/sh\ntouch RAN\n");
    standin::Server server(root);
    ASSERT_TRUE(server.running());
    env.set("NIMBRELLE_DOWNLOAD_SERVER", server.baseUrl());
    // HOME and the desktop folder point into the temporary root, so nothing is written to the real
    // home.
    env.set("HOME", env.root().string());
    env.set("XDG_DESKTOP_DIR", (env.root() / "Desktop").string());
    fs::create_directories(env.root() / "Desktop");
    std::vector<std::string> revealed;
    // Records reveal requests instead of opening a file manager. It is cleared again after the
    // run, so no later call writes into this local vector.
    SetRevealFileFunction([&](const std::string& path) { revealed.push_back(path); });

    CDlgDownload dialog(nullptr, kDownloadSetup, "", false);
    dialog.PrepareBackground();
    EXPECT_EQ(dialog.DoModal(), 3);
    SetRevealFileFunction({});
    ASSERT_EQ(revealed.size(), 1u);
    EXPECT_EQ(revealed[0], dialog.DestinationPath());
    EXPECT_EQ(fs::path(revealed[0]).filename(), "nimbrelle_setup.exe");
    EXPECT_EQ(testsupport::readFile(revealed[0]), "#!/bin/sh\ntouch RAN\n");
    struct stat info {};
    ASSERT_EQ(stat(revealed[0].c_str(), &info), 0);
    // None of the three execute bits may be set on the saved file.
    EXPECT_EQ(info.st_mode & 0111, 0u);  // not made executable
    EXPECT_EQ(dialog.panel().progress().StatusText(), "OK");
}

TEST_F(DialogRun, NoProviderEndsTheDialogAtOnce) {
    // Without a provider the dialog ends at once with 0, yet the main window is still paused and
    // resumed once and the breadcrumb is cleared.
    EXPECT_EQ(CDlgDownload::Run(nullptr, kDownloadForecast, "", false), 0);
    EXPECT_EQ(host.pauses, 1);
    EXPECT_EQ(host.resumes, 1);
    EXPECT_EQ(LastError(), "");
}

}  // namespace
