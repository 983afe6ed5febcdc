// Where the frame goes and how a moved frame snaps to the work area.
#include "app/frame_placement.h"

#include <gtest/gtest.h>

#include "app/settings.h"

namespace {

ScreenRecord Screen1024WithBottomBar() {
    ScreenRecord screen;
    screen.width = 1024;
    screen.height = 768;
    screen.taskbarHeight = 40;
    screen.workArea = MakeArea(0, 0, 1024, 728);
    return screen;
}

TEST(FramePlacement, StoredPlacesAndTheDefaultCorner) {
    const ScreenRecord screen = Screen1024WithBottomBar();
    struct Case {
        uint32_t windowPos;
        platform::Point expected;
    } cases[] = {
        {0, {1024 - 252, 728 - 431}},             // none stored: above the task bar
        {EncodeWindowPos(-20, 100), {-20, 100}},  // 0xFFEC in the low word
        {EncodeWindowPos(300, -5), {300, -5}},
        {EncodeWindowPos(1, 0), {1, 0}},  // y 0 alone is a real place
        {0xFFECFFECu, {-20, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowPos);
        EXPECT_EQ(FramePosition(c.windowPos, screen, 252, 431), c.expected);
    }
    EXPECT_EQ(DecodeWindowPos(0x0064FFECu).x, -20);
}

TEST(FramePlacement, WithoutAWorkAreaTheTaskbarHeightCounts) {
    ScreenRecord screen = Screen1024WithBottomBar();
    screen.workArea = Area{};
    EXPECT_EQ(FramePosition(0, screen, 200, 300), (platform::Point{824, 768 - 300 - 40}));
}

TEST(FramePlacement, SnapsEdgesCloserThanTenPixels) {
    const platform::Rect work{0, 0, 1024, 728};
    auto at = [](int x, int y) { return platform::Rect{x, y, x + 252, y + 431}; };
    struct Case {
        platform::Rect proposed;
        platform::Rect expected;
    } cases[] = {
        {at(9, 200), at(0, 200)},                        // left edge 9 px away
        {at(10, 200), at(10, 200)},                      // exactly 10: stays
        {at(-9, 200), at(0, 200)},                       // slightly beyond the edge comes back
        {at(500, 5), at(500, 0)},                        // top
        {at(1024 - 252 - 9, 200), at(1024 - 252, 200)},  // right
        {at(1024 - 252 + 10, 200), at(1024 - 252 + 10, 200)},
        {at(500, 728 - 431 + 4), at(500, 728 - 431)},  // bottom (the task bar's edge)
        {at(3, 724 - 431), at(0, 728 - 431)},          // a corner snaps on both axes
        {at(400, 200), at(400, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.proposed.left << "," << c.proposed.top);
        const platform::Rect snapped = SnapToWorkArea(c.proposed, work);
        EXPECT_EQ(snapped, c.expected);
        EXPECT_EQ(snapped.width(), 252);
        EXPECT_EQ(snapped.height(), 431);
    }
}

}  // namespace
