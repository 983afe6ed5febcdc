/*
 * Every test gets a Qt GUI application, created once and reused, and an in-memory window of 240 x
 * 400 that only counts presents. It also gets a temporary skin folder with three 16 x 16
 * single-colour PNGs, backed by the source tree's Skin folder. SetUp initialises the graphics
 * engine on that window before the blend mode and skin folders are set. SetUp and TearDown both
 * reset the shared pointer state, so no pressed or hover control carries from one test into the
 * next. TearDown drops the probe pictures from the image cache and points the current skin back at
 * the source tree.
 */
#pragma once
// The engine on a window stand-in in memory, the application object that text needs, and a
// skin folder of small generated pictures (the default skin stays behind it).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "graphics/gfx_engine.h"
#include "graphics/image_cache.h"
#include "graphics/present_target.h"
#include "tests/support/temp_env.h"
#include "ui/controls/pointer_state.h"

inline void EnsureControlsGuiApp() {
    // Returns early when any Qt application already exists, so repeated SetUp calls create at most
    // one. argc and argv are static because Qt requires them to stay valid for the application's
    // lifetime.
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "controls_tests";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

class MemoryWindow : public PresentTarget {
  public:
    MemoryWindow(int w, int h) : w_(w), h_(h) {}
    int ClientWidth() const override { return w_; }
    int ClientHeight() const override { return h_; }
    void PresentPixels(const uint32_t*, int, int, int, int, int, int, int, int, int) override {
        // Pixel data and geometry are ignored; tests read presents to learn how many frames
        // reached the window.
        ++presents;
    }
    int w_, h_;
    int presents = 0;
};

// Writes a w x h picture of one colour (0xAARRGGBB) as PNG. Skin pictures load at half size.
inline void WriteSkinImage(const std::filesystem::path& path, int w, int h, uint32_t argb) {
    // Creating the parent folders first lets the save succeed in a fresh temporary directory. A
    // failing ASSERT_TRUE here only returns from this helper; it does not end the calling test.
    std::filesystem::create_directories(path.parent_path());
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(argb);
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
}

class ControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureControlsGuiApp();
        window_ = std::make_unique<MemoryWindow>(240, 400);
        // Only the blend mode is set after this point, so an engine that fails to start ends SetUp
        // before it is used. gtest then skips the test body.
        ASSERT_TRUE(GfxInit(window_.get()));
        SetBlendMode(kBlendNormal);
        skin_ = env_.root() / "Skin";
        WriteSkinImage(skin_ / "probe_white.png", 16, 16, 0xFFFFFFFF);
        WriteSkinImage(skin_ / "probe_red.png", 16, 16, 0xFFFF0000);
        WriteSkinImage(skin_ / "probe_frame.png", 16, 16, 0xFF204060);
        ImageCache().SetDefaultSkinFolder(NIMBRELLE_SOURCE_DIR "/Skin/");
        ImageCache().SetCurrentSkinFolder(skin_.string() + "/");
        ControlPointer() = ControlPointerState{};
    }
    void TearDown() override {
        // Releasing the probes makes the next test load its freshly written files again instead of
        // cached copies.
        for (const char* name : {"probe_white", "probe_red", "probe_frame"})
            ImageCache().ReleaseImage(name);
        ImageCache().SetCurrentSkinFolder(NIMBRELLE_SOURCE_DIR "/Skin/");
        ControlPointer() = ControlPointerState{};
    }

    std::vector<uint32_t> BackBufferPixels() {
        CSurface& b = BackBuffer();
        std::vector<uint32_t> out;
        // Appends each row in turn, giving width times height values in row order, so whole frames
        // compare with ==.
        for (int y = 0; y < b.Height(); ++y) out.insert(out.end(), b.Row(y), b.Row(y) + b.Width());
        return out;
    }

    testsupport::TempEnv env_;
    std::filesystem::path skin_;
    std::unique_ptr<MemoryWindow> window_;
};
