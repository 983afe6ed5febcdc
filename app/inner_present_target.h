#pragma once
// The inner window as the graphics engine's present target: presented pixels are kept as the
// window's picture and painted from there whenever the window system asks.
#include <cstdint>
#include <vector>

#include "graphics/present_target.h"
#include "platform/gui/window.h"

class InnerPresentTarget : public PresentTarget {
  public:
    explicit InnerPresentTarget(platform::Window* window) : window_(window) {}
    void SetWindow(platform::Window* window) { window_ = window; }

    bool IsWindow() const override { return window_ && !window_->IsDestroyed(); }
    int ClientWidth() const override { return window_ ? window_->ClientWidth() : 0; }
    int ClientHeight() const override { return window_ ? window_->ClientHeight() : 0; }
    GfxRect WindowRect() const override;
    void PresentPixels(const uint32_t* pixels, int width, int height, int stride, int srcX,
                       int srcY, int w, int h, int dstX, int dstY) override;

    // Paints the kept picture (the WM_PAINT of the inner window).
    void Paint(platform::Painter* painter) const;
    // The last presented picture, client size, 0x00RRGGBB.
    const std::vector<uint32_t>& picture() const { return picture_; }
    int pictureWidth() const { return pictureWidth_; }
    int pictureHeight() const { return pictureHeight_; }

  private:
    platform::Window* window_;
    std::vector<uint32_t> picture_;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
};
