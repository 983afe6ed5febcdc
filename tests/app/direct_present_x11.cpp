// Frames put straight into a window on a real X server (run under xvfb-run): the pixels land at
// the child window's place in the frame, and the usual paint takes over wherever a child widget
// (an edit box) lies over the picture.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/gui/shared_pixels.h"
#include "platform/gui/window.h"
#include "tests/app/gui_fixture.h"

namespace {

// What the server holds at (x, y, w, h) of a window, as 0x00RRGGBB words.
std::vector<uint32_t> ServerPixels(xcb_window_t window, int x, int y, int w, int h) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    xcb_get_image_reply_t* reply =
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(x),
                                          int16_t(y), uint16_t(w), uint16_t(h), ~0u),
                            nullptr);
    std::vector<uint32_t> pixels;
    if (!reply) return pixels;
    const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(reply));
    for (int i = 0; i < w * h; ++i) pixels.push_back(data[i] & 0x00FFFFFF);
    std::free(reply);
    return pixels;
}

TEST(DirectPresent, PixelsLandAtTheChildsPlaceAndChildWidgetsKeepTheUsualPaint) {
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != "xcb") GTEST_SKIP() << "needs an X server";
    EnsureGuiApplication();
    platform::Window frame(platform::WindowKind::Frame, nullptr, "direct");
    frame.SetGeometry({100, 100, 300, 260});
    platform::Window inner(platform::WindowKind::Child, &frame, "");
    inner.SetGeometry({20, 30, 180, 150});  // 160 x 120 at (20, 30) of the frame
    frame.Show();
    inner.Show();
    const int w = inner.ClientWidth(), h = inner.ClientHeight();
    ASSERT_EQ(w, 160);
    ASSERT_TRUE(PumpUntil([&] { return frame.widget()->windowHandle()->isExposed(); }));

    std::unique_ptr<platform::SharedPixels> shared = platform::SharedPixels::Create(w, h);
    ASSERT_TRUE(shared);
    uint32_t* pixels = shared->Pixels();
    std::vector<uint32_t> picture(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture[size_t(y) * w + x] = uint32_t(x * 1021 + y * 7919);
    const auto window = xcb_window_t(frame.widget()->winId());
    // Each frame drawn into the same memory arrives whole.
    for (int round = 0; round < 2; ++round) {
        for (uint32_t& p : picture) p = (p * 2654435761u + 12345u) & 0x00FFFFFF;
        std::copy(picture.begin(), picture.end(), pixels);
        ASSERT_TRUE(inner.PresentDirectly(*shared, 0, 0, w, h));
        EXPECT_EQ(ServerPixels(window, 20, 30, w, h), picture) << round;
    }
    // A part of the picture goes to the same part of the window.
    std::vector<uint32_t> part = picture;
    for (uint32_t& p : part) p ^= 0x00FFFFFF;
    std::copy(part.begin(), part.end(), pixels);
    ASSERT_TRUE(inner.PresentDirectly(*shared, 10, 20, 30, 40));
    const std::vector<uint32_t> got = ServerPixels(window, 20, 30, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inPart = x >= 10 && x < 40 && y >= 20 && y < 60;
            ASSERT_EQ(got[size_t(y) * w + x], (inPart ? part : picture)[size_t(y) * w + x])
                << x << "," << y;
        }
    EXPECT_FALSE(inner.PresentDirectly(*shared, 0, 0, w + 1, h));  // beyond the picture

    auto* edit = new QLineEdit(inner.widget());
    edit->setGeometry(10, 10, 100, 24);
    edit->show();
    EXPECT_FALSE(inner.PresentDirectly(*shared, 0, 0, w, h));
    edit->hide();
    EXPECT_TRUE(inner.PresentDirectly(*shared, 0, 0, w, h));
    inner.Hide();
    EXPECT_FALSE(inner.PresentDirectly(*shared, 0, 0, w, h));
}

}  // namespace
