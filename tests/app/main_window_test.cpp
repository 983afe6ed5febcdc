// The main window in this process on the offscreen platform: frame and inner window from the
// skin, the caption buttons, pinning and the loss of activation, show and hide with the
// animation timer, the frame's message forwarding, start-up stages and the tray tip.
#include <gtest/gtest.h>

#include <QImage>

#include "app/orvella.h"
#include "app/screen_record.h"
#include "app/settings.h"
#include "common/registry.h"
#include "platform/core/notify_target.h"
#include "tests/app/gui_fixture.h"
#include "tests/support/temp_env.h"
#include "ui/dialogs/dialog_host.h"

namespace {

// Each test starts the main window minimized with no city written. A LastError stage is stored
// before Start, so the first test can see that start-up clears it.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureGuiApplication();
        FillScreenRecord();
        env.set("NIMBRELLE_REPORT_SERVER", "http://127.0.0.1:9");
        RegWriteDword(HKEY_CURRENT_USER, kProductKey, "PerfIndex", 50);
        RegWriteString(HKEY_CURRENT_USER, kProductKey, "LastError", "ERROR_APP_INIT_FAILED");
        CommandLine line;
        line.minimized = true;
        app.SetCommandLine(line);
        ASSERT_TRUE(app.Start(std::string(NIMBRELLE_RUNTIME_DIR) + "/nimbrelle", true));
        frame = app.frameWindow();
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override { app.Release(); }

    intptr_t Frame(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
        return frame->Send(message, wParam, lParam);
    }
    static platform::Point Centre(const Area& a) { return {a.x + a.width / 2, a.y + a.height / 2}; }
    // The value stays 0xDEAD when nothing overwrites it, and the tests read that as never stored.
    uint32_t Stored(const char* name) {
        uint32_t value = 0xDEAD;
        RegReadDword(HKEY_CURRENT_USER, kProductKey, name, &value);
        return value;
    }

    testsupport::TempEnv env;
    COrvella app;
    platform::Window* frame = nullptr;
};

TEST_F(MainWindowTest, StartsHiddenWithTheSkinsGeometryAndClearedStage) {
    EXPECT_FALSE(app.IsFrameShown());
    EXPECT_FALSE(app.IsAnimating());
    QImage skin(QString(NIMBRELLE_RUNTIME_DIR) + "/Skin/DeviceSkin.bmp");
    // The size check runs only when the skin bitmap can be loaded from the runtime folder.
    if (!skin.isNull()) {
        EXPECT_EQ(app.frameArea().width, skin.width());
        EXPECT_EQ(app.frameArea().height, skin.height());
    }
    // The inner window is inset at 6,25 and is 240 by 400, the same as the client area; the page
    // width equals that client width.
    EXPECT_EQ(app.innerWindow()->Geometry(), (platform::Rect{6, 25, 246, 425}));
    EXPECT_EQ(app.ClientArea(), MakeArea(0, 0, 240, 400));
    EXPECT_EQ(app.pageWidth(), 240);
    // The schedule timer already runs while the frame is still hidden.
    EXPECT_TRUE(frame->HasTimer(kScheduleTimer));
    std::string stage;
    // The stage stored in SetUp is gone once Start has succeeded.
    EXPECT_FALSE(RegReadString(HKEY_CURRENT_USER, kProductKey, "LastError", &stage)) << stage;
    // No city yet: the tip names the placeholder, as the header does.
    ASSERT_NE(app.panels(), nullptr);
    EXPECT_EQ(app.TrayTip(), "THE CITY ISN'T SELECTED");
    EXPECT_EQ(app.panels()->header().title(), "THE CITY ISN'T SELECTED");
    EXPECT_EQ(Stored("WindowPos"), 0xDEADu);  // never shown, never placed
}

TEST_F(MainWindowTest, ShowRunsTheAnimationTimerAndHideStopsIt) {
    Frame(WM_SHOW_FRAME);
    EXPECT_TRUE(app.IsFrameShown());
    EXPECT_TRUE(app.IsAnimating());
    EXPECT_TRUE(app.innerWindow()->IsEnabled());
    const uint32_t before = app.frameCounter();
    // Waiting for three more animation frames lets the rise reach its end before the place is
    // checked.
    EXPECT_TRUE(PumpUntil([&] { return app.frameCounter() >= before + 3; }));
    // Back at its place after the rise; the place is stored.
    const platform::Rect g = frame->Geometry();
    const ScreenRecord& s = TheScreen();
    // The default place is the bottom right corner of the work area: with a work area 1024 wide
    // and a frame 252 wide, left is 772.
    EXPECT_EQ(g.left, s.workArea.x + s.workArea.width - app.frameArea().width);
    EXPECT_EQ(g.top, s.workArea.y + s.workArea.height - app.frameArea().height);
    // The stored place packs top into the high 16 bits and left into the low 16; the mask keeps a
    // negative left out of the top.
    EXPECT_EQ(Stored("WindowPos"), static_cast<uint32_t>((g.top << 16) | (g.left & 0xFFFF)));

    // A double click on the caption hides the frame, stops the animation and disables the inner
    // window.
    Frame(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_FALSE(app.IsFrameShown());
    EXPECT_FALSE(app.IsAnimating());
    EXPECT_FALSE(app.innerWindow()->IsEnabled());
    EXPECT_EQ(frame->Geometry(), g);  // back at its place while hidden
}

// Without artwork the button rectangles are empty, so there would be no point to hit.
TEST_F(MainWindowTest, CaptionButtonsHitTestAndAct) {
    if (app.closeButton().width == 0 || app.pinButton().width == 0)
        GTEST_SKIP() << "no caption button artwork";
    Frame(WM_SHOW_FRAME);
    const platform::Rect g = frame->Geometry();
    // WM_NCHITTEST takes screen coordinates, so points relative to the frame are offset by its
    // position; the WM_LBUTTONUP calls below take frame coordinates.
    auto screen = [&](platform::Point p) { return MakeLParam(g.left + p.x, g.top + p.y); };
    const platform::Point close = Centre(app.closeButton());
    const platform::Point pin = Centre(app.pinButton());
    EXPECT_EQ(Frame(WM_NCHITTEST, 0, screen(close)), HTCLIENT);
    EXPECT_EQ(Frame(WM_NCHITTEST, 0, screen(pin)), HTCLIENT);
    // A caption point away from both buttons is reported as the caption, which lets the frame be
    // dragged.
    EXPECT_EQ(Frame(WM_NCHITTEST, 0, screen({60, 12})), HTCAPTION);

    // Pinned: losing activation keeps the frame; the choice is stored.
    Frame(WM_LBUTTONUP, 0, MakeLParam(pin.x, pin.y));
    EXPECT_TRUE(app.pinned());
    EXPECT_EQ(Stored("PinWindow"), 1u);
    // WM_ACTIVATEAPP with wParam 0 means the application lost activation; a pinned frame stays
    // shown.
    Frame(WM_ACTIVATEAPP, 0, 0);
    EXPECT_TRUE(app.IsFrameShown());

    // A second click on the pin unpins the frame, so the next loss of activation hides it.
    Frame(WM_LBUTTONUP, 0, MakeLParam(pin.x, pin.y));
    EXPECT_FALSE(app.pinned());
    EXPECT_EQ(Stored("PinWindow"), 0u);
    Frame(WM_ACTIVATEAPP, 0, 0);
    EXPECT_FALSE(app.IsFrameShown());

    Frame(WM_SHOW_FRAME);
    Frame(WM_LBUTTONUP, 0, MakeLParam(close.x, close.y));
    EXPECT_FALSE(app.IsFrameShown());
}

TEST_F(MainWindowTest, MovingSnapsAndMovesStoreThePlace) {
    const platform::Rect work{TheScreen().workArea.x, TheScreen().workArea.y,
                              TheScreen().workArea.x + TheScreen().workArea.width,
                              TheScreen().workArea.y + TheScreen().workArea.height};
    platform::Rect proposed{work.left + 7, work.top + 50, work.left + 7 + 100, work.top + 150};
    // WM_MOVING passes the proposed rectangle by pointer, and it is changed in place. A left edge
    // 7 pixels from the work area is under the 10-pixel snap distance, so it moves onto the edge
    // and the width stays 100.
    Frame(WM_MOVING, 0, reinterpret_cast<intptr_t>(&proposed));
    EXPECT_EQ(proposed.left, work.left);
    EXPECT_EQ(proposed.width(), 100);

    Frame(WM_MOVE, 0, MakeLParam(-20, 100));
    // x -20 and y 100 are stored as 0x0064FFEC: 100 is 0x64 in the high word, and -20 is 0xFFEC in
    // the low word.
    EXPECT_EQ(Stored("WindowPos"), 0x0064FFECu);
}

TEST_F(MainWindowTest, BacklightMessagesPauseAndResumeTheAnimation) {
    Frame(WM_SHOW_FRAME);
    platform::Window* inner = app.innerWindow();
    inner->Send(WM_ACTIVATE, WA_ACTIVE, 0);
    // Turning the backlight off stops the animation and disables the inner window; turning it on
    // restores both.
    inner->Send(RegisterMessage("SM_BACKLIGHT_OFF"), 0, 0);
    EXPECT_FALSE(app.IsAnimating());
    EXPECT_FALSE(inner->IsEnabled());
    inner->Send(RegisterMessage("SM_BACKLIGHT_ON"), 0, 0);
    EXPECT_TRUE(app.IsAnimating());
    EXPECT_TRUE(inner->IsEnabled());
}

TEST_F(MainWindowTest, AnOpenDialogKeepsTheSceneStoppedThroughShowAndBacklight) {
    Frame(WM_SHOW_FRAME);
    platform::Window* inner = app.innerWindow();
    inner->Send(WM_ACTIVATE, WA_ACTIVE, 0);
    // An open dialog stops the scene; only NotifyDialogClosed below lets it run again.
    NotifyDialogOpening();
    EXPECT_FALSE(app.IsAnimating());
    // A tray click hides and shows the frame, a second start shows it, the backlight returns:
    // none of them may restart the frame loop under the dialog.
    Frame(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    Frame(WM_SHOW_FRAME);
    inner->Send(RegisterMessage("SM_BACKLIGHT_OFF"), 0, 0);
    inner->Send(RegisterMessage("SM_BACKLIGHT_ON"), 0, 0);
    EXPECT_TRUE(app.IsFrameShown());
    EXPECT_FALSE(app.IsAnimating());
    EXPECT_FALSE(inner->IsEnabled());
    NotifyDialogClosed();
    EXPECT_TRUE(app.IsAnimating());
    EXPECT_TRUE(inner->IsEnabled());
}

TEST_F(MainWindowTest, TheFrameHandsItsMessagesToTheInnerWindow) {
    // A tray click toggles the frame.
    Frame(WM_TRAY_CALLBACK, 0, WM_MOUSEMOVE);
    Frame(WM_TRAY_CALLBACK, 0, WM_LBUTTONUP);
    EXPECT_TRUE(app.IsFrameShown());
    Frame(WM_TRAY_CALLBACK, 0, WM_LBUTTONUP);
    EXPECT_FALSE(app.IsFrameShown());
    // Exit from the menu: the command travels frame -> inner window -> close.
    Frame(WM_COMMAND, kCommandExit, 0);
    EXPECT_TRUE(PumpUntil([&] { return app.innerWindow()->IsDestroyed(); }));
    EXPECT_FALSE(app.trayIcon().IsShown());
    // The exit asked the application to quit; taking that request keeps later modal loops in this
    // process from ending at once.
    TakeQuitRequest();
}

// Stored places the frame would be lost at: it goes to the default corner; a place partly off
// the screen stays as stored.
TEST(MainWindowPlace, APlaceOnNoScreenFallsBackToTheDefaultCorner) {
    EnsureGuiApplication();
    FillScreenRecord();
    struct Case {
        uint32_t windowPos;
        bool kept;
    } cases[] = {
        {0x80008000u, false},                    // -32768, -32768
        {EncodeWindowPos(30000, 20000), false},  // far right and below
        {EncodeWindowPos(-20, 100), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowPos);
        // Each case has its own environment and window, released at the end of the loop, so the
        // stored place is read by a fresh start.
        testsupport::TempEnv env;
        env.set("NIMBRELLE_REPORT_SERVER", "http://127.0.0.1:9");
        RegWriteDword(HKEY_CURRENT_USER, kProductKey, "PerfIndex", 50);
        RegWriteDword(HKEY_CURRENT_USER, kProductKey, "WindowPos", c.windowPos);
        COrvella app;
        CommandLine line;
        line.minimized = true;
        app.SetCommandLine(line);
        ASSERT_TRUE(app.Start(std::string(NIMBRELLE_RUNTIME_DIR) + "/nimbrelle", true));
        const platform::Rect g = app.frameWindow()->Geometry();
        const WindowPosition stored = DecodeWindowPos(c.windowPos);
        const ScreenRecord& s = TheScreen();
        // -20,100 lies partly off the screen but still on it, so it is kept as stored.
        if (c.kept) {
            EXPECT_EQ(g.left, stored.x);
            EXPECT_EQ(g.top, stored.y);
        } else {
            EXPECT_EQ(g.left, s.workArea.x + s.workArea.width - app.frameArea().width);
            EXPECT_EQ(g.top, s.workArea.y + s.workArea.height - app.frameArea().height);
        }
        app.Release();
    }
}

}  // namespace
