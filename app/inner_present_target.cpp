/*
 * Serves the engine as its present target. BackBufferStorage hands out shared pixel memory for
 * back buffers, and PresentPixels receives each frame. A whole, in-place present of the back
 * buffer only records that buffer, and the window then paints from it. Any other present is
 * clipped and copied into picture_, after KeepPicture has seeded picture_ with what the back
 * buffer showed. Paint draws whichever source is current, and ShowsBackBuffer also checks that the
 * recorded buffer still has the same storage and size.
 */
#include "app/inner_present_target.h"

#include <algorithm>
#include <cstring>

#include "graphics/gfx_engine.h"

namespace {

// Strides and widths are counted in pixels. When both strides equal the width, the rows are
// contiguous and one memcpy does it all.
void CopyRows(const uint32_t* from, int fromStride, uint32_t* to, int toStride, int w, int h) {
    if (fromStride == w && toStride == w) {
        std::memcpy(to, from, static_cast<size_t>(w) * h * sizeof(uint32_t));
        return;
    }
    for (int row = 0; row < h; ++row)
        std::memcpy(to + static_cast<size_t>(row) * toStride,
                    from + static_cast<size_t>(row) * fromStride,
                    static_cast<size_t>(w) * sizeof(uint32_t));
}

}  // namespace

GfxRect InnerPresentTarget::WindowRect() const {
    if (!window_) return {};
    const platform::Point origin = window_->ClientToScreen({0, 0});
    // Right and bottom are inclusive: an 800 by 600 client at 100,50 gives 100,50,899,649.
    return {origin.x, origin.y, origin.x + ClientWidth() - 1, origin.y + ClientHeight() - 1};
}

PixelStorage InnerPresentTarget::BackBufferStorage(int width, int height) {
    // Each call adds a new shared block. The release callback erases the block whose pixels match,
    // freeing it.
    std::unique_ptr<platform::SharedPixels> shared = platform::SharedPixels::Create(width, height);
    if (!shared) return {};
    shared_.push_back(std::move(shared));
    auto release = [](uint32_t* pixels, void* context) {
        auto& all = static_cast<InnerPresentTarget*>(context)->shared_;
        std::erase_if(all, [pixels](const auto& s) { return s->Pixels() == pixels; });
    };
    return {shared_.back()->Pixels(), release, this};
}

bool InnerPresentTarget::BackBufferUnchanged() const {
    const CSurface& back = BackBuffer();
    return backPixels_ && back.Pixels() == backPixels_ && back.Width() == backWidth_ &&
           back.Height() == backHeight_ && back.Stride() == backStride_;
}

void InnerPresentTarget::KeepPicture(int cw, int ch) {
    const bool fromBack = ShowsBackBuffer();
    showsBackBuffer_ = false;
    // picture_ is reset to black only when the size changes; otherwise it keeps earlier contents.
    if (pictureWidth_ != cw || pictureHeight_ != ch) {
        pictureWidth_ = cw;
        pictureHeight_ = ch;
        picture_.assign(static_cast<size_t>(cw) * ch, 0);
    }
    if (!fromBack) return;
    // Partly replaced from another buffer: the rest stays what the back buffer shows now.
    const int w = std::min(cw, backWidth_);
    const int h = std::min(ch, backHeight_);
    if (w > 0 && h > 0) CopyRows(backPixels_, backStride_, picture_.data(), cw, w, h);
}

void InnerPresentTarget::PresentPixels(const uint32_t* pixels, int width, int height, int stride,
                                       int srcX, int srcY, int w, int h, int dstX, int dstY) {
    const int cw = ClientWidth();
    const int ch = ClientHeight();
    if (!pixels || cw <= 0 || ch <= 0) return;
    // Clip against both the source buffer and the client area.
    if (srcX < 0) {
        w += srcX;
        dstX -= srcX;
        srcX = 0;
    }
    if (srcY < 0) {
        h += srcY;
        dstY -= srcY;
        srcY = 0;
    }
    if (dstX < 0) {
        w += dstX;
        srcX -= dstX;
        dstX = 0;
    }
    if (dstY < 0) {
        h += dstY;
        srcY -= dstY;
        dstY = 0;
    }
    // After the shifts, w is capped by what is left of both the source row and the client row.
    w = std::min({w, width - srcX, cw - dstX});
    h = std::min({h, height - srcY, ch - dstY});
    if (w <= 0 || h <= 0) return;
    ++presentCount_;

    // The engine's back buffer lives as long as the engine and is drawn only between presents,
    // so the window may paint from it after this call; any other buffer is copied.
    const CSurface& back = BackBuffer();
    // In place means the back buffer at client size with no offset, so its pixels map one-to-one
    // onto the window.
    const bool backInPlace = pixels == back.Pixels() && width == cw && height == ch &&
                             stride == back.Stride() && width == back.Width() &&
                             height == back.Height() && srcX == dstX && srcY == dstY;
    if (backInPlace && w == cw && h == ch) {
        showsBackBuffer_ = true;
        backPixels_ = pixels;
        backWidth_ = width;
        backHeight_ = height;
        backStride_ = stride;
        // A block the window can present directly needs no invalidation, so the method returns
        // early. Otherwise it falls through to the repaint request.
        for (const auto& shared : shared_)
            if (shared->Pixels() == pixels && window_ &&
                window_->PresentDirectly(*shared, 0, 0, w, h))
                return;
    } else if (!(backInPlace && ShowsBackBuffer())) {
        KeepPicture(cw, ch);
        CopyRows(pixels + static_cast<size_t>(srcY) * stride + srcX, stride,
                 picture_.data() + static_cast<size_t>(dstY) * cw + dstX, cw, w, h);
    }
    if (window_) window_->InvalidateRect({dstX, dstY, dstX + w, dstY + h});
}

void InnerPresentTarget::Paint(platform::Painter* painter) const {
    if (!painter) return;
    // The painter keeps to the part being repainted, so only that part is copied.
    if (ShowsBackBuffer()) {
        // DrawPixels takes the stride in bytes: pixels times 4.
        painter->DrawPixels(backPixels_, backWidth_, backHeight_, backStride_ * 4, 0, 0);
        return;
    }
    if (picture_.empty()) {
        painter->FillRect({0, 0, ClientWidth(), ClientHeight()}, 0x000000);
        return;
    }
    painter->DrawPixels(picture_.data(), pictureWidth_, pictureHeight_, pictureWidth_ * 4, 0, 0);
}
