#pragma once
// The window side of the engine: where the back buffer is shown. The window layer implements
// it; the engine never sees a toolkit type.
#include <cstdint>

#include "graphics/gfx_rect.h"
#include "graphics/surface.h"

class PresentTarget {
  public:
    virtual ~PresentTarget() = default;
    // False once the window is gone: GfxInit then fails.
    virtual bool IsWindow() const { return true; }
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    // The window's rectangle in screen coordinates (inclusive).
    virtual GfxRect WindowRect() const { return {0, 0, ClientWidth() - 1, ClientHeight() - 1}; }
    // Shows the rectangle (srcX, srcY, w, h) of a buffer of width x height pixels (0x00RRGGBB,
    // top byte to be ignored, rows of stride pixels) at (dstX, dstY) of the client area; the
    // rectangle lies inside the buffer. Called on the user-interface thread; the pixels are
    // valid only during the call.
    virtual void PresentPixels(const uint32_t* pixels, int width, int height, int stride, int srcX,
                               int srcY, int w, int h, int dstX, int dstY) = 0;
    // Memory for a back buffer of width x height pixels that the window can show without copying
    // it; no pixels where it has none (the engine then allocates its own).
    virtual PixelStorage BackBufferStorage(int /*width*/, int /*height*/) { return {}; }
    // The window paints its client area into the buffer; false when it cannot.
    virtual bool CaptureClient(uint32_t* /*pixels*/, int /*width*/, int /*height*/,
                               int /*stride*/) {
        return false;
    }
    // The screen's pixels at (x, y) into the buffer; false when the screen cannot be read.
    virtual bool GrabScreen(int /*x*/, int /*y*/, uint32_t* /*pixels*/, int /*width*/,
                            int /*height*/, int /*stride*/) {
        return false;
    }
};
