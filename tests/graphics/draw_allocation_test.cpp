// The hot drawing paths allocate nothing once their scratch rows have grown: a frame of the
// program draws through them fifty times a second.
#include <gtest/gtest.h>

#include "gfx_fixture.h"
#include "graphics/draw.h"
#include "tests/support/allocation_counter.h"

namespace {

class DrawAllocationTest : public GfxTest {};

TEST_F(DrawAllocationTest, WarmDrawsAllocateNothing) {
    CSurface src, small, dst;
    ASSERT_TRUE(src.Create(40, 30, true));
    ASSERT_TRUE(small.Create(21, 17, true));
    ASSERT_TRUE(dst.Create(50, 40, true));
    Fill(src, 0x00336699, 140);
    Fill(small, 0x00996633, 90);
    Fill(dst, 0x00102030, 200);
    auto frame = [&] {
        Draw(src, 3, 2, &dst, 255);           // Over
        Draw(src, -5, 7, &dst, 128);          // Over with an opacity, clipped
        Draw(src, 10, 10, nullptr, 255);      // Lerp onto the back buffer
        DrawScaled(small, 0, 0, 64, 48);      // bilinear enlargement
        DrawScaled(src, 5, 5, 23, 19);        // bilinear reduction
        DrawScaled(src, 0, 0, 80, 60, &dst);  // nearest onto alpha
    };
    frame();  // the scratch rows grow here
    testsupport::StartCountingAllocations();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(testsupport::StopCountingAllocations(), 0);
}

}  // namespace
