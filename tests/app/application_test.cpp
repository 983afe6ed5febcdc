// The application frame: pointer tracking, the size message, message routing and the guard
// around handlers.
#include "app/application.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "app/screen_record.h"
#include "platform/core/notify_target.h"
#include "tests/app/gui_fixture.h"

namespace {

// Records what reaches the overridable hooks, so the tests can check routing without drawing
// anything.
class RecordingApp : public CApplication {
  public:
    // Turned off so that every test fixture can start a new instance in the same process.
    RecordingApp() { singleInstance_ = false; }
    int OnInit() override {
        CApplication::OnInit();
        return 1;
    }
    void AdjustLayout() override {
        ++layouts;
        CApplication::AdjustLayout();
    }
    intptr_t DefaultHandler(platform::Window* window, uint32_t message, uintptr_t wParam,
                            intptr_t lParam) override {
        defaults.push_back({message, wParam, lParam});
        return CApplication::DefaultHandler(window, message, wParam, lParam);
    }
    // Every key press throws, which exercises the guard that wraps message handlers.
    intptr_t OnKeyDown(uintptr_t, intptr_t) override { throw std::runtime_error("key broke"); }
    void OnHandlerException(uint32_t message) override { exceptions.push_back(message); }

    struct Seen {
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
    };
    int layouts = 0;
    std::vector<Seen> defaults;
    std::vector<uint32_t> exceptions;
};

class ApplicationTest : public ::testing::Test {
  protected:
    // The GUI application and the screen record have to exist before Start creates the window.
    void SetUp() override {
        EnsureGuiApplication();
        FillScreenRecord();
        ASSERT_TRUE(app.Start("/nowhere/nimbrelle", false));
    }
    void TearDown() override { app.Release(); }
    intptr_t Send(uint32_t message, uintptr_t wParam, intptr_t lParam) {
        return app.window()->Send(message, wParam, lParam);
    }
    RecordingApp app;
};

// Each case presses at (100, 120), sets a pressed control, and moves by (dx, dy). The control
// survives only while neither |dx| nor |dy| exceeds 10, so (10, 10), 14 pixels away on the
// diagonal, keeps it and (11, 0) drops it, while the pointer point always follows the move.
TEST_F(ApplicationTest, DragThresholdIsPerAxisAndExclusive) {
    ASSERT_EQ(app.dragThreshold(), 10);
    struct Case {
        int dx, dy;
        bool keeps;
    } cases[] = {
        {10, 0, true},   {11, 0, false},  {0, 10, true},  {0, 11, false}, {-10, 0, true},
        {-11, 0, false}, {0, -11, false}, {10, 10, true},  // 14 px on the diagonal still keeps
        {10, -10, true}, {11, 10, false},
    };
    int control = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(100, 120));
        app.setPressedControl(&control);
        Send(WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(100 + c.dx, 120 + c.dy));
        EXPECT_EQ(app.pressedControl() != nullptr, c.keeps);
        EXPECT_EQ(app.pointerPoint(), (platform::Point{100 + c.dx, 120 + c.dy}));
        // Releasing the button resets the button state, so every case starts from a fresh press.
        Send(WM_LBUTTONUP, 0, MakeLParam(100 + c.dx, 120 + c.dy));
        EXPECT_EQ(app.buttonState(), 0);
    }
}

// Coordinates are taken as signed values, so a press at (-5, -7) is recorded as such. A move
// without MK_LBUTTON changes neither the pressed control nor the pointer point, which keeps the
// release position (3, 4).
TEST_F(ApplicationTest, PressRecordsSignedCoordinatesAndMovesWithoutPressAreIgnored) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(-5, -7));
    EXPECT_EQ(app.pressPoint(), (platform::Point{-5, -7}));
    EXPECT_EQ(app.buttonState(), 1);
    Send(WM_LBUTTONUP, 0, MakeLParam(3, 4));
    int control = 0;
    app.setPressedControl(&control);
    Send(WM_MOUSEMOVE, 0, MakeLParam(300, 300));
    EXPECT_EQ(app.pressedControl(), &control);
    EXPECT_EQ(app.pointerPoint(), (platform::Point{3, 4}));
}

// A WM_SIZE with an unchanged screen width does not lay out again; once the stored width is
// altered, the next WM_SIZE lays out once and reads the real width back from the screen.
TEST_F(ApplicationTest, SizeMessageLaysOutAgainOnlyForANewScreenWidth) {
    const int before = app.layouts;
    Send(WM_SIZE, 0, MakeLParam(200, 300));
    EXPECT_EQ(app.layouts, before);

    const int realWidth = TheScreen().width;
    TheScreen().width = realWidth + 1;  // as if the screen had turned
    Send(WM_SIZE, 0, MakeLParam(200, 300));
    EXPECT_EQ(app.layouts, before + 1);
    EXPECT_EQ(TheScreen().width, realWidth);  // read back from the screen
}

TEST_F(ApplicationTest, UnknownMessagesReachTheDefaultHandlerWithTheirNumber) {
    const uint32_t registered = RegisterMessage("SM_INTERNET_STATUS");
    Send(registered, 7, 9);
    // The lParam is deliberately a mouse message number, to show that the default handler receives
    // it untouched.
    Send(WM_USER + 1, 0, WM_LBUTTONUP);
    ASSERT_EQ(app.defaults.size(), 2u);
    EXPECT_EQ(app.defaults[0].message, registered);
    EXPECT_EQ(app.defaults[0].wParam, 7u);
    EXPECT_EQ(app.defaults[0].lParam, 9);
    EXPECT_EQ(app.defaults[1].message, WM_USER + 1);
    EXPECT_EQ(app.defaults[1].lParam, WM_LBUTTONUP);

    // Posted from another thread through the window's notify target: same route, in order.
    app.defaults.clear();
    std::thread worker([&] {
        for (uintptr_t i = 0; i < 5; ++i)
            PostNotify(app.window()->notifyTarget(), registered, i, static_cast<intptr_t>(i));
    });
    worker.join();
    // Posted notifications arrive only when the message loop runs, so the test pumps until all
    // five are seen, then checks that their order is kept.
    ASSERT_TRUE(PumpUntil([&] { return app.defaults.size() >= 5; }));
    for (uintptr_t i = 0; i < 5; ++i) {
        EXPECT_EQ(app.defaults[i].message, registered);
        EXPECT_EQ(app.defaults[i].wParam, i);
    }
}

// The throwing handler's result is 0, the hook receives the message number, the last exception's
// name carries the text from what(), and the next message is still handled normally.
TEST_F(ApplicationTest, AnEscapingExceptionIsNamedReportedAndProcessingGoesOn) {
    EXPECT_EQ(Send(WM_KEYDOWN, VK_LEFT, 0), 0);
    ASSERT_EQ(app.exceptions.size(), 1u);
    EXPECT_EQ(app.exceptions[0], WM_KEYDOWN);
    EXPECT_NE(app.LastHandlerException().name.find("key broke"), std::string::npos);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(1, 2));
    EXPECT_EQ(app.buttonState(), 1);
}

// Start fails here and leaves no window behind.
TEST(ApplicationStart, FailsWithoutAnInstance) {
    EnsureGuiApplication();
    RecordingApp app;
    EXPECT_FALSE(app.Start("", true));
    EXPECT_EQ(app.window(), nullptr);
}

}  // namespace
