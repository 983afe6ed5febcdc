// The inner window's present target: a whole back buffer is painted straight from the engine,
// pixels of any other buffer are kept, and what the window paints is always what was presented.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/inner_present_target.h"
#include "graphics/gfx_engine.h"
#include "tests/app/gui_fixture.h"

namespace {

constexpr int kW = 8;
constexpr int kH = 6;

// Records what a paint leaves on a client-sized canvas.
class CanvasPainter : public platform::Painter {
  public:
    std::vector<uint32_t> canvas = std::vector<uint32_t>(kW * kH, 0xBADBAD);
    platform::Rect Dirty() const override { return {0, 0, kW, kH}; }
    void DrawImage(const platform::Image&, int, int) override {}
    void DrawPixels(const uint32_t* pixels, int width, int height, int strideBytes, int x,
                    int y) override {
        for (int row = 0; row < height && y + row < kH; ++row)
            for (int col = 0; col < width && x + col < kW; ++col)
                canvas[(y + row) * kW + x + col] = pixels[row * (strideBytes / 4) + col];
    }
    void FillRect(const platform::Rect& r, uint32_t rgb) override {
        for (int row = r.top; row < r.bottom && row < kH; ++row)
            for (int col = r.left; col < r.right && col < kW; ++col) canvas[row * kW + col] = rgb;
    }
    uint32_t at(int x, int y) const { return canvas[y * kW + x]; }
};

class InnerPresentTargetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureGuiApplication();
        window = std::make_unique<platform::Window>(platform::WindowKind::Frame, nullptr, "test");
        target.SetWindow(window.get());
        window->SetGeometry({0, 0, kW, kH});
        ASSERT_TRUE(GfxInit(&target));
        FillBack(0x112233);
    }
    static void FillBack(uint32_t rgb) {
        CSurface& back = BackBuffer();
        for (int i = 0; i < back.Width() * back.Height(); ++i) back.Pixels()[i] = rgb;
    }
    CanvasPainter Painted() const {
        CanvasPainter painter;
        target.Paint(&painter);
        return painter;
    }

    std::unique_ptr<platform::Window> window;
    InnerPresentTarget target{nullptr};
};

TEST_F(InnerPresentTargetTest, BlackBeforeAnyPresent) {
    EXPECT_FALSE(target.ShowsBackBuffer());
    EXPECT_EQ(Painted().at(3, 3), 0x000000u);
}

TEST_F(InnerPresentTargetTest, WholeBackBufferIsPaintedWithoutACopy) {
    Present();
    EXPECT_TRUE(target.ShowsBackBuffer());
    EXPECT_EQ(Painted().at(0, 0), 0x112233u);
    // The window shows the back buffer itself: the next frame is there as soon as it is drawn.
    FillBack(0x445566);
    EXPECT_EQ(Painted().at(kW - 1, kH - 1), 0x445566u);
}

TEST_F(InnerPresentTargetTest, OtherBuffersAreKeptOverTheLastBackBuffer) {
    Present();
    CSurface other;
    ASSERT_TRUE(other.Create(2, 2, false));
    for (int i = 0; i < 4; ++i) other.Pixels()[i] = 0xABCDEF;
    BlitToDC(other, 3, 2, &target, 255);
    EXPECT_FALSE(target.ShowsBackBuffer());
    // Drawing that is not presented does not reach the window any more.
    FillBack(0x999999);
    const CanvasPainter painted = Painted();
    EXPECT_EQ(painted.at(3, 2), 0xABCDEFu);
    EXPECT_EQ(painted.at(4, 3), 0xABCDEFu);
    EXPECT_EQ(painted.at(2, 2), 0x112233u);
    EXPECT_EQ(painted.at(5, 3), 0x112233u);
    // A part of the back buffer lands in the kept picture; the whole of it is shown directly.
    PresentRect(&target, 0, 0, 1, 1);
    EXPECT_FALSE(target.ShowsBackBuffer());
    EXPECT_EQ(Painted().at(0, 0), 0x999999u);
    EXPECT_EQ(Painted().at(1, 1), 0x112233u);
    Present();
    EXPECT_TRUE(target.ShowsBackBuffer());
    EXPECT_EQ(Painted().at(3, 2), 0x999999u);
}

TEST_F(InnerPresentTargetTest, ANewBackBufferIsNotPaintedUntilPresented) {
    Present();
    window->SetGeometry({0, 0, kW - 2, kH - 2});
    ASSERT_TRUE(GfxInit(&target));
    EXPECT_FALSE(target.ShowsBackBuffer());
    EXPECT_EQ(Painted().at(0, 0), 0x000000u);
}

}  // namespace
