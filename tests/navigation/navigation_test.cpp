/*
 * Tests Navigation, which maps key, wheel and pointer input onto a week of pages: seven days
 * across and four periods down, as the end cases show. Window supplies the callbacks: it records
 * posted messages and run commands, and answers hit tests from flags each test sets. Input only
 * moves targetDay and targetPeriod and raises the pending-slide flags. Tick stands in for the
 * frame: BeginTick reports what is pending, and EndTick commits the day, period and scroll offsets
 * the scene reached. So day() and period() change only after a Tick. The fixture sets callbacks,
 * page size and thresholds before each test.
 */
#include "app/navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/gui/messages.h"

namespace {

// Day d sits at scrollX -d*240 and period p at scrollY -p*400. For example, day 3 is at -720.
constexpr int kPageW = 240;
constexpr int kPageH = 400;

// The window side: records what navigation posts and runs, answers hit tests by rectangle.
struct Window {
    // Each entry is a posted (message, wParam, lParam) in posting order.
    std::vector<std::tuple<uint32_t, uintptr_t, intptr_t>> posted;
    std::vector<std::string> ran;
    // 0 means no arrow was hit. The arrow test uses 1 for left, 2 for right, 3 for up and 4 for
    // down.
    int arrowHit = 0;
    // Returned by periodStatus. In the tap cases, status 0 turns a header or panel tap into
    // "select".
    int status = 3;
    bool headerHit = false;
    bool panelHit = false;

    // Each lambda captures this. nav_ is declared after window_, so it is destroyed first and
    // never calls into a dead Window.
    NavigationCallbacks Callbacks() {
        NavigationCallbacks c;
        c.post = [this](uint32_t m, uintptr_t w, intptr_t l) { posted.emplace_back(m, w, l); };
        c.hitTestArrows = [this](int, int) { return arrowHit; };
        c.hitsHeader = [this](int, int) { return headerHit; };
        c.hitsMessagePanel = [this](int, int) { return panelHit; };
        c.periodStatus = [this](int, int) { return status; };
        c.renameCity = [this] { ran.push_back("rename"); };
        c.selectCity = [this] { ran.push_back("select"); };
        c.updateWeather = [this] { ran.push_back("update"); };
        c.extendedInformation = [this] { ran.push_back("extended"); };
        return c;
    }
};

class NavigationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        nav_.SetCallbacks(window_.Callbacks());
        nav_.SetPageSize(kPageW, kPageH);
        // From the swipe cases: a move of 8,-9 is still a tap, and a drag must pass 30 pixels to
        // reach the neighbour, since -30 stays and -31 moves.
        nav_.SetThresholds(10, 30);
    }
    // The frame tick as the main window runs it, with a scene that slides instantly.
    void Tick() {
        // When a slide is pending, the frame jumps straight to the target day, period and page
        // offset, as if the slide finished in one frame. Otherwise the current values go back
        // unchanged.
        const NavigationFrame f = nav_.BeginTick();
        int day = nav_.day(), period = nav_.period(), x = f.scrollX, y = f.scrollY;
        if (f.dayScrollPending || f.periodScrollPending) {
            day = f.targetDay;
            period = f.targetPeriod;
            x = -day * kPageW;
            y = -period * kPageH;
        }
        nav_.EndTick(day, period, x, y);
    }
    void Drag(int x0, int y0, int x1, int y1) {
        // Presses and moves once with the button held, but does not release, so tests can inspect
        // the state mid-drag.
        nav_.OnButtonDown(x0, y0);
        nav_.OnMouseMove(x1, y1, true);
    }

    Window window_;
    Navigation nav_;
};

TEST_F(NavigationTest, KeysStepTheTargetsWithinTheWeek) {
    // JumpTo places day, period and scroll offsets at once, with nothing pending.
    nav_.JumpTo(3, 1);
    EXPECT_EQ(nav_.scrollX(), -3 * kPageW);
    EXPECT_TRUE(nav_.OnKeyDown(VK_LEFT));
    EXPECT_EQ(nav_.targetDay(), 2);
    EXPECT_TRUE(nav_.dayScrollPending());
    EXPECT_FALSE(nav_.periodScrollPending());
    // Keys move only the targets. day() and period() follow after the Tick.
    nav_.OnKeyDown(VK_DOWN);
    EXPECT_EQ(nav_.targetPeriod(), 2);
    EXPECT_TRUE(nav_.periodScrollPending());
    Tick();
    EXPECT_EQ(nav_.day(), 2);
    EXPECT_EQ(nav_.period(), 2);
    EXPECT_FALSE(nav_.dayScrollPending());
    EXPECT_FALSE(nav_.periodScrollPending());
    // Unhandled keys return false, so the caller can pass them on.
    EXPECT_FALSE(nav_.OnKeyDown(VK_SPACE));

    // At the ends nothing changes and no slide is asked for.
    struct Case {
        int day, period;
        uint32_t key;
    };
    // Day 6 and period 3 are the last pages, and 0 the first. Stepping past them leaves the
    // targets alone and raises no pending flag.
    for (const Case& c :
         {Case{6, 0, VK_RIGHT}, Case{0, 3, VK_DOWN}, Case{0, 0, VK_LEFT}, Case{2, 0, VK_UP}}) {
        nav_.JumpTo(c.day, c.period);
        nav_.OnKeyDown(c.key);
        EXPECT_EQ(nav_.targetDay(), c.day);
        EXPECT_EQ(nav_.targetPeriod(), c.period);
        EXPECT_FALSE(nav_.dayScrollPending() || nav_.periodScrollPending()) << c.key;
    }
}

TEST_F(NavigationTest, WheelAndReturnPostMessages) {
    // A wheel delta of -120 posts a VK_DOWN keydown and +120 posts VK_UP, so the wheel goes
    // through the same key path.
    nav_.OnMouseWheel(-120);
    nav_.OnMouseWheel(120);
    // Return posts a button down and a button up at (120,200), the centre of the 240x400 page, so
    // Return acts as a tap in the middle.
    EXPECT_TRUE(nav_.OnKeyDown(VK_RETURN));
    EXPECT_TRUE(nav_.OnKeyUp(VK_RETURN));
    // OnKeyUp handles only Return.
    EXPECT_FALSE(nav_.OnKeyUp(VK_LEFT));
    ASSERT_EQ(window_.posted.size(), 4u);
    EXPECT_EQ(window_.posted[0], std::make_tuple(WM_KEYDOWN, uintptr_t(VK_DOWN), intptr_t(0)));
    EXPECT_EQ(window_.posted[1], std::make_tuple(WM_KEYDOWN, uintptr_t(VK_UP), intptr_t(0)));
    EXPECT_EQ(std::get<0>(window_.posted[2]), WM_LBUTTONDOWN);
    EXPECT_EQ(std::get<2>(window_.posted[2]), MakeLParam(120, 200));
    EXPECT_EQ(std::get<0>(window_.posted[3]), WM_LBUTTONUP);
    EXPECT_EQ(std::get<2>(window_.posted[3]), MakeLParam(120, 200));
}

TEST_F(NavigationTest, SwipeThresholdDecidesTheNeighbour) {
    struct Case {
        int dx, dy;
        int day, period;  // target after the drag from day 2, period 1
        int mode;
    };
    // Day 2, period 1 is used so that every neighbour exists. For example, moving 40 down from
    // period 1 targets period 0.
    for (const Case& c : {
             Case{-30, 0, 2, 1, kDragHorizontal},  // exactly the threshold: stays
             Case{-31, 0, 3, 1, kDragHorizontal},  // beyond: next day
             Case{31, 5, 1, 1, kDragHorizontal},   // the other way: previous day
             Case{3, -31, 2, 2, kDragVertical},    // up: next period
             Case{0, 40, 2, 0, kDragVertical},
             Case{8, -9, 2, 1, kDragNone},  // within the drag threshold: still a tap
         }) {
        // Labels each failing check with the case's dx,dy.
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        nav_.JumpTo(2, 1);
        Drag(100, 200, 100 + c.dx, 200 + c.dy);
        EXPECT_EQ(nav_.dragMode(), c.mode);
        EXPECT_EQ(nav_.targetDay(), c.day);
        EXPECT_EQ(nav_.targetPeriod(), c.period);
        if (c.mode == kDragHorizontal) {
            // While dragging, the page follows the pointer. For dx -31 on day 2: -480 - 31 = -511.
            EXPECT_EQ(nav_.scrollX(), -2 * kPageW + c.dx);
        }
        if (c.mode == kDragVertical) {
            EXPECT_EQ(nav_.scrollY(), -1 * kPageH + c.dy);
        }
        // A release after a drag starts a slide to the target, even when the target is the same
        // page. A tap starts no slide.
        nav_.OnButtonUp(100 + c.dx, 200 + c.dy);
        EXPECT_EQ(nav_.dayScrollPending(), c.mode == kDragHorizontal);
        EXPECT_EQ(nav_.periodScrollPending(), c.mode == kDragVertical);
        EXPECT_EQ(nav_.dragMode(), kDragNone);
        Tick();
        EXPECT_EQ(nav_.day(), c.day);
        EXPECT_EQ(nav_.period(), c.period);
    }
}

TEST_F(NavigationTest, DragBackBelowThresholdReturnsToTheShownDay) {
    nav_.JumpTo(2, 0);
    // A 60-pixel drag to the left passes the 30-pixel threshold, so it targets day 3. Coming back
    // to 15 pixels drops the target to day 2 again.
    Drag(100, 200, 40, 200);
    EXPECT_EQ(nav_.targetDay(), 3);
    nav_.OnMouseMove(85, 200, true);  // back to 15 pixels
    EXPECT_EQ(nav_.targetDay(), 2);
    nav_.OnButtonUp(85, 200);
    // The release still slides, carrying the partly moved picture back to offset -480.
    EXPECT_TRUE(nav_.dayScrollPending());  // slides back to the page it left
    Tick();
    EXPECT_EQ(nav_.day(), 2);
    EXPECT_EQ(nav_.scrollX(), -2 * kPageW);
    EXPECT_TRUE(window_.ran.empty());
}

TEST_F(NavigationTest, DragStopsAtTheFirstAndLastPages) {
    nav_.JumpTo(6, 3);
    // A drag far past the last day clamps scrollX at day 6's offset and keeps the target there.
    Drag(200, 300, -900, 300);
    EXPECT_EQ(nav_.scrollX(), -6 * kPageW);
    EXPECT_EQ(nav_.targetDay(), 6);
    nav_.OnButtonUp(-900, 300);
    nav_.JumpTo(0, 0);
    Drag(10, 10, 500, 10);
    EXPECT_EQ(nav_.scrollX(), 0);
    EXPECT_EQ(nav_.targetDay(), 0);
    nav_.OnButtonUp(500, 10);
    nav_.JumpTo(0, 3);
    // The same clamp applies vertically at period 3.
    Drag(10, 10, 10, -2000);
    EXPECT_EQ(nav_.scrollY(), -3 * kPageH);
}

TEST_F(NavigationTest, TapDispatch) {
    struct Case {
        int status;
        bool header, panel;
        const char* ran;
    };
    // In these cases a header tap renames when status is nonzero. Status 0 selects a city wherever
    // the tap lands. A panel tap updates with status 2 but opens extended information with status
    // 3. Any other tap opens extended information.
    for (const Case& c : {
             Case{3, true, false, "rename"},
             Case{2, true, true, "rename"},
             Case{0, true, false, "select"},  // no city: the header is no rename target
             Case{0, false, true, "select"},
             Case{2, false, true, "update"},
             Case{2, false, false, "extended"},
             Case{3, false, true, "extended"},
         }) {
        window_.ran.clear();
        window_.status = c.status;
        window_.headerHit = c.header;
        window_.panelHit = c.panel;
        nav_.OnButtonDown(120, 200);
        // A 5,3 move stays inside the drag threshold, so the release counts as a tap. OnButtonUp
        // returns true for it.
        nav_.OnMouseMove(125, 203, true);
        EXPECT_TRUE(nav_.OnButtonUp(125, 203));
        EXPECT_EQ(window_.ran, std::vector<std::string>{c.ran}) << c.status << c.header << c.panel;
    }
    // A drag opens nothing.
    window_.ran.clear();
    // 60 pixels is past both thresholds, so the release opens nothing.
    Drag(120, 200, 60, 200);
    nav_.OnButtonUp(60, 200);
    EXPECT_TRUE(window_.ran.empty());
}

TEST_F(NavigationTest, ArrowTapPostsItsKeyAndOpensNothing) {
    nav_.JumpTo(2, 1);
    window_.arrowHit = 2;  // right
    // Pressing an arrow is handled at once. It posts the arrow's key and enters kDragArrowTap, in
    // which later moves are not drags.
    EXPECT_TRUE(nav_.OnButtonDown(230, 200));
    EXPECT_EQ(nav_.dragMode(), kDragArrowTap);
    ASSERT_EQ(window_.posted.size(), 1u);
    EXPECT_EQ(window_.posted[0], std::make_tuple(WM_KEYDOWN, uintptr_t(VK_RIGHT), intptr_t(0)));
    // The posted key arrives before the release; the release must not cancel its slide.
    nav_.OnKeyDown(VK_RIGHT);
    nav_.OnMouseMove(200, 200, true);  // moving on the arrow does not drag
    EXPECT_EQ(nav_.dragMode(), kDragArrowTap);
    nav_.OnButtonUp(230, 200);
    EXPECT_TRUE(nav_.dayScrollPending());
    EXPECT_TRUE(window_.ran.empty());
    Tick();
    EXPECT_EQ(nav_.day(), 3);

    // The hit test ignores coordinates, so the press and release at (0,0) land on whatever
    // arrowHit says. Each arrow posts exactly one key.
    for (const auto& [hit, key] :
         {std::pair{1, VK_LEFT}, std::pair{3, VK_UP}, std::pair{4, VK_DOWN}}) {
        window_.posted.clear();
        window_.arrowHit = hit;
        nav_.OnButtonDown(0, 0);
        nav_.OnButtonUp(0, 0);
        ASSERT_EQ(window_.posted.size(), 1u);
        EXPECT_EQ(std::get<1>(window_.posted[0]), key);
    }
}

TEST_F(NavigationTest, BacklightOffIgnoresTapsAndDrags) {
    nav_.JumpTo(2, 1);
    // With input off, presses and releases return false, moves do not scroll, and arrows post
    // nothing.
    nav_.SetInputEnabled(false);
    EXPECT_FALSE(nav_.OnButtonDown(100, 200));
    nav_.OnMouseMove(20, 200, true);
    EXPECT_EQ(nav_.scrollX(), -2 * kPageW);
    EXPECT_EQ(nav_.targetDay(), 2);
    EXPECT_FALSE(nav_.OnButtonUp(20, 200));
    EXPECT_TRUE(window_.ran.empty());
    EXPECT_FALSE(nav_.dayScrollPending());
    window_.arrowHit = 2;
    nav_.OnButtonDown(230, 200);
    EXPECT_TRUE(window_.posted.empty());

    // Off in the middle of a drag: the picture goes back to the shown day on release.
    nav_.SetInputEnabled(true);
    window_.arrowHit = 0;
    Drag(100, 200, 20, 200);
    EXPECT_EQ(nav_.targetDay(), 3);
    // Turning input off mid-drag makes the release reset the target to the shown day and slide
    // back. No tap is dispatched.
    nav_.SetInputEnabled(false);
    nav_.OnButtonUp(20, 200);
    EXPECT_EQ(nav_.targetDay(), 2);
    EXPECT_TRUE(nav_.dayScrollPending());
    EXPECT_EQ(nav_.dragMode(), kDragNone);
    EXPECT_TRUE(window_.ran.empty());
}

TEST_F(NavigationTest, TrackingAndPageSize) {
    nav_.JumpTo(4, 2);
    EXPECT_FALSE(nav_.buttonDown());
    nav_.OnButtonDown(1, 1);
    // buttonDown() is true from press to release.
    EXPECT_TRUE(nav_.buttonDown());  // the frame counter stands still
    nav_.OnButtonUp(1, 1);
    EXPECT_FALSE(nav_.buttonDown());
    // Changing the page size recomputes the offsets from the current page: day 4 gives -1280 and
    // period 2 gives -960.
    nav_.SetPageSize(320, 480);
    EXPECT_EQ(nav_.scrollX(), -4 * 320);
    EXPECT_EQ(nav_.scrollY(), -2 * 480);
    // A release without a press seen here opens nothing.
    window_.ran.clear();
    // No press was seen before this release, so it is not taken as a tap.
    nav_.OnButtonUp(5, 5);
    EXPECT_TRUE(window_.ran.empty());
}

}  // namespace
