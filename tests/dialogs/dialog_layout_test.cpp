// The arithmetic of the scrolling dialogs: the column between header and bar, the scroll
// indicator, the inertia and spring-back, and the download panel's progress.
#include <gtest/gtest.h>

#include "ui/dialogs/column_layout.h"
#include "ui/dialogs/download_mode.h"
#include "ui/dialogs/download_progress.h"
#include "ui/dialogs/inertia.h"
#include "ui/dialogs/scroll_indicator.h"

namespace {

// Header at y 3, 40 high; bar at y 360: 317 pixels between them.
constexpr int kHeaderY = 3, kHeaderH = 40, kBarY = 360, kWidth = 240;

TEST(ColumnLayout, ShortColumnsAreCentredWithTheOddPixelAbove) {
    const ColumnLayout layout = LayoutColumn({100, 50}, kHeaderY, kHeaderH, kBarY, kWidth, 1.0f);
    EXPECT_EQ(layout.available, 317);
    EXPECT_EQ(layout.total, 150);
    EXPECT_EQ(layout.padding, 84);  // 167 spare pixels: 84 above, 83 below
    EXPECT_EQ(layout.rest, (std::vector<int>{127, 227}));
    EXPECT_EQ(layout.contentTop, 127);
    EXPECT_EQ(layout.contentBottom, 227);  // nothing can be scrolled away
    // Displaced by content top for the slide-in.
    EXPECT_EQ(layout.ys, (std::vector<int>{254, 354}));
    EXPECT_EQ(layout.mirrorLine, 277);
    EXPECT_FALSE(layout.indicator.shown);
}

TEST(ColumnLayout, TallColumnsStartBelowTheHeaderWithAnIndicator) {
    const ColumnLayout layout =
        LayoutColumn({160, 160, 160}, kHeaderY, kHeaderH, kBarY, kWidth, 1.0f);
    EXPECT_EQ(layout.padding, 0);
    EXPECT_EQ(layout.contentTop, 43);
    EXPECT_EQ(layout.contentBottom, 200);  // the last panel ends at the bar
    EXPECT_EQ(layout.ys.front(), 86);
    const ScrollIndicator& in = layout.indicator;
    ASSERT_TRUE(in.shown);
    EXPECT_EQ(in.track.x, 234);
    EXPECT_EQ(in.track.y, 43);
    EXPECT_EQ(in.track.width, 3);
    EXPECT_EQ(in.track.height, 314);
    EXPECT_EQ(in.thumbLength, 207);  // round(317 * 314 / 480)
}

TEST(ScrollIndicator, TheThumbShrinksAgainstBothEnds) {
    ScrollIndicator in;
    in.shown = true;
    in.origin = 43;
    in.contentLength = 480;
    in.track = {234, 43, 3, 314};
    in.thumbLength = 207;
    in.cap = 1;
    struct {
        int firstY, pos, length;
    } cases[] = {
        {43, 44, 205},     // at the start
        {-37, 96, 205},    // scrolled 80: p = 52
        {-120, 151, 205},  // scrolled to the end: p = 107
        {-157, 175, 181},  // pushed 37 past the end: p = 131 would pass the track's end
        {93, 44, 173},     // pulled 50 past the start: p = round(-32.7) = -32
    };
    for (const auto& c : cases) {
        in.Update(c.firstY);
        EXPECT_EQ(in.thumbPos, c.pos) << c.firstY;
        EXPECT_EQ(in.drawnLength, c.length) << c.firstY;
    }
}

TEST(Inertia, TheTravelFactorIsTheSumOfFourteenFrictionSteps) {
    EXPECT_NEAR(Inertia::TravelFactor(), 11.2252, 1e-3);
}

TEST(Inertia, AFlingIsTheWholeDragOverItsWholeTime) {
    Inertia inertia;
    struct {
        int from, to;
        uint32_t ms;
        float velocity;
    } cases[] = {
        {200, 150, 100, -25.0f},  // upwards stays negative
        {100, 300, 400, 25.0f},
        {100, 100, 50, 0.0f},
        {100, 110, 0, 500.0f},  // a release in the press's millisecond counts as one
    };
    for (const auto& c : cases) {
        inertia.Fling(c.from, c.to, c.ms);
        EXPECT_FLOAT_EQ(inertia.velocity, c.velocity) << c.from << "->" << c.to;
    }
}

// Runs ticks until the timer would stop; returns the position.
int Settle(Inertia& inertia, int first, int span, int* ticks) {
    bool stop = false;
    *ticks = 0;
    while (!stop && *ticks < 1000) {
        first += inertia.Step(first, first + span, &stop);
        ++*ticks;
    }
    return first;
}

TEST(Inertia, ContentOutsideItsRangeSpringsBackExactly) {
    struct {
        int start;
        int top, bottom, span;
        int rest;
    } cases[] = {
        {254, 127, 227, 100, 127},   // the slide-in of a short column
        {60, 127, 227, 100, 127},    // a short column dragged up
        {143, 43, 200, 320, 43},     // a tall column pulled down past its start
        {-200, 43, 200, 320, -120},  // a tall column pushed up past its end
    };
    for (const auto& c : cases) {
        Inertia inertia;
        inertia.contentTop = c.top;
        inertia.contentBottom = c.bottom;  // the last panel's limit
        inertia.bounce = true;
        int ticks = 0;
        // span: the distance from the first panel to the last one.
        EXPECT_EQ(Settle(inertia, c.start, c.span, &ticks), c.rest) << c.start;
        EXPECT_LT(ticks, 200);
    }
}

TEST(Inertia, AFlingInsideTheRangeGlidesAndStops) {
    Inertia inertia;
    inertia.contentTop = 43;
    inertia.contentBottom = -1000;
    inertia.velocity = -20.0f;
    int ticks = 0;
    const int end = Settle(inertia, 0, 320, &ticks);
    EXPECT_LT(end, -400);  // about 20 / 0.03 pixels
    EXPECT_GT(end, -700);
    EXPECT_FALSE(inertia.bounce);
}

TEST(DownloadProgress, StatusLineTexts) {
    DownloadProgress p;
    EXPECT_EQ(p.StatusText(), "CONNECTION...");
    p.OnProgress(512, 0, 100);
    EXPECT_EQ(p.StatusText(), "512 Bytes");
    p.OnProgress(1536, 3 * 1024 * 1024, 100);
    EXPECT_EQ(p.StatusText(), "1.50 kB / 3 MB");
    p.state = kStatusOk;
    EXPECT_EQ(p.StatusText(), "OK");
    p.state = kStatusError;
    p.error = 404;
    EXPECT_EQ(p.StatusText(), "ERROR (404)");
    // A service that turns the request down says so.
    p.refused = true;
    EXPECT_EQ(p.StatusText(), "ERROR (404)");
    p.error = 429;
    EXPECT_EQ(p.StatusText(), "ERROR (429): the service refused the request: limit reached");
    p.error = 403;
    EXPECT_EQ(p.StatusText(), "ERROR (403): the service refused the request");
}

TEST(DownloadProgress, KnownTotalsFillUnknownOnesRunAndFade) {
    EXPECT_EQ(FilledWidth(150, 0, 1000), 0);
    EXPECT_EQ(FilledWidth(150, 333, 1000), 50);  // 49.95 rounds up
    EXPECT_EQ(FilledWidth(150, 1000, 1000), 150);
    EXPECT_EQ(FilledWidth(150, 2000, 1000), 150);  // a short Content-Length never overflows
    EXPECT_EQ(FilledWidth(150, 10, 0), 0);

    DownloadProgress p;
    for (int i = 0; i < 4; ++i) p.OnProgress(100, 0, 18);
    EXPECT_EQ(p.blockPos, 0);  // 5, 10, 15, 20 > 18: back to the start
    p.OnProgress(100, 0, 18);
    EXPECT_EQ(p.blockPos, 5);
    p.OnProgress(100, 4000, 18);  // known totals leave the block alone
    EXPECT_EQ(p.blockPos, 5);

    EXPECT_EQ(DataBlockOpacity(0, 100), 0);
    EXPECT_EQ(DataBlockOpacity(25, 100), 128);
    EXPECT_EQ(DataBlockOpacity(50, 100), 255);
    EXPECT_EQ(DataBlockOpacity(75, 100), 128);
    EXPECT_EQ(DataBlockOpacity(100, 100), 0);
}

TEST(DownloadMode, TheSixOperations) {
    EXPECT_STREQ(GetDownloadModeInfo(0)->failureCode, "ERROR_CANT_RETRIEVE_FORECAST");
    EXPECT_STREQ(GetDownloadModeInfo(1)->caption, "SEARCHING LOCATION(S)");
    EXPECT_STREQ(GetDownloadModeInfo(3)->tag, "PCEXE");
    EXPECT_STREQ(GetDownloadModeInfo(5)->captionKey, "statusDownloadSkin");
    EXPECT_EQ(GetDownloadModeInfo(6), nullptr);
    EXPECT_EQ(GetDownloadModeInfo(-1), nullptr);
}

}  // namespace
