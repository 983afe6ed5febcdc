#pragma once
// The inner window as the graphics engine's present target. The frame loop presents the whole
// back buffer 50 times a second, so a present of the back buffer copies nothing here: the window
// paints straight from the engine's back buffer, the one copy being the window system's own. On
// an X11 display the back buffer lives in memory shared with the server, which then takes whole
// frames from there without any copy or paint.
// Pixels from any other buffer (valid only during the present) are kept in a picture of the
// client size, and the window paints from that picture until the back buffer is presented whole
// again.
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/present_target.h"
#include "platform/gui/shared_pixels.h"
#include "platform/gui/window.h"

class InnerPresentTarget : public PresentTarget {
  public:
    explicit InnerPresentTarget(platform::Window* window) : window_(window) {}
    void SetWindow(platform::Window* window) { window_ = window; }

    bool IsWindow() const override { return window_ && !window_->IsDestroyed(); }
    int ClientWidth() const override { return window_ ? window_->ClientWidth() : 0; }
    int ClientHeight() const override { return window_ ? window_->ClientHeight() : 0; }
    GfxRect WindowRect() const override;
    PixelStorage BackBufferStorage(int width, int height) override;
    void PresentPixels(const uint32_t* pixels, int width, int height, int stride, int srcX,
                       int srcY, int w, int h, int dstX, int dstY) override;

    // Paints the presented picture (the WM_PAINT of the inner window); black before any present.
    void Paint(platform::Painter* painter) const;
    // How many presents reached the window.
    uint32_t PresentCount() const { return presentCount_; }
    // True while the window paints straight from the engine's back buffer.
    bool ShowsBackBuffer() const { return showsBackBuffer_ && BackBufferUnchanged(); }

  private:
    // The back buffer still has the storage and size it had when it was presented whole.
    bool BackBufferUnchanged() const;
    // Makes the kept picture hold what the window shows, so that part of it can be replaced.
    void KeepPicture(int cw, int ch);

    platform::Window* window_;
    uint32_t presentCount_ = 0;
    // Presented from the back buffer, whole: the window shows the back buffer as it is.
    bool showsBackBuffer_ = false;
    const uint32_t* backPixels_ = nullptr;
    int backWidth_ = 0;
    int backHeight_ = 0;
    int backStride_ = 0;
    // The back buffers' shared memory handed to the engine (a new one before the old goes).
    std::vector<std::unique_ptr<platform::SharedPixels>> shared_;
    // What the window shows otherwise, client size, 0x00RRGGBB.
    std::vector<uint32_t> picture_;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
};
