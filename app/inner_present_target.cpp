#include "app/inner_present_target.h"

#include <algorithm>
#include <cstring>

GfxRect InnerPresentTarget::WindowRect() const {
    if (!window_) return {};
    const platform::Point origin = window_->ClientToScreen({0, 0});
    return {origin.x, origin.y, origin.x + ClientWidth() - 1, origin.y + ClientHeight() - 1};
}

void InnerPresentTarget::PresentPixels(const uint32_t* pixels, int width, int height, int stride,
                                       int srcX, int srcY, int w, int h, int dstX, int dstY) {
    const int cw = ClientWidth();
    const int ch = ClientHeight();
    if (!pixels || cw <= 0 || ch <= 0) return;
    if (pictureWidth_ != cw || pictureHeight_ != ch) {
        pictureWidth_ = cw;
        pictureHeight_ = ch;
        picture_.assign(static_cast<size_t>(cw) * ch, 0);
    }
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
    w = std::min({w, width - srcX, cw - dstX});
    h = std::min({h, height - srcY, ch - dstY});
    if (w <= 0 || h <= 0) return;
    for (int row = 0; row < h; ++row) {
        const uint32_t* from = pixels + static_cast<size_t>(srcY + row) * stride + srcX;
        uint32_t* to = picture_.data() + static_cast<size_t>(dstY + row) * cw + dstX;
        std::memcpy(to, from, static_cast<size_t>(w) * sizeof(uint32_t));
    }
    if (window_) window_->InvalidateRect({dstX, dstY, dstX + w, dstY + h});
}

void InnerPresentTarget::Paint(platform::Painter* painter) const {
    if (!painter) return;
    if (picture_.empty()) {
        painter->FillRect({0, 0, ClientWidth(), ClientHeight()}, 0x000000);
        return;
    }
    painter->DrawPixels(picture_.data(), pictureWidth_, pictureHeight_, pictureWidth_ * 4, 0, 0);
}
