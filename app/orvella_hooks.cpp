// The frame loop's drawing and the entry points that later features fill in: the scene and the
// panels draw here, the schedule tick checks for updates, a reload request reloads the forecast
// and the popup menu gains its commands.
#include "app/orvella.h"

#include "platform/core/clock.h"

void COrvella::AnimationTick() {
    ++frameCounter_;
    RenderScene();
    PresentBackBuffer();
}

void COrvella::RenderScene() {
    if (pageWidth_ <= 0 || pageHeight_ <= 0) return;
    const size_t size = static_cast<size_t>(pageWidth_) * pageHeight_;
    if (backBuffer_.size() != size) backBuffer_.assign(size, 0);
    // Until the scene exists: a calm evening sky, slowly breathing.
    const int pulse = static_cast<int>(frameCounter_ % 100);
    const int glow = pulse < 50 ? pulse : 100 - pulse;
    for (int y = 0; y < pageHeight_; ++y) {
        const uint32_t r = static_cast<uint32_t>(20 + 40 * y / pageHeight_);
        const uint32_t g = static_cast<uint32_t>(40 + 60 * y / pageHeight_ + glow / 5);
        const uint32_t b = static_cast<uint32_t>(110 + 100 * y / pageHeight_);
        const uint32_t colour = (r << 16) | (g << 8) | b;
        uint32_t* row = backBuffer_.data() + static_cast<size_t>(y) * pageWidth_;
        for (int x = 0; x < pageWidth_; ++x) row[x] = colour;
    }
}

void COrvella::PresentBackBuffer() {
    if (backBuffer_.empty()) return;
    presenter_.PresentPixels(backBuffer_.data(), pageWidth_, pageHeight_, pageWidth_, 0, 0,
                             pageWidth_, pageHeight_, 0, 0);
}

void COrvella::OnScheduleTick() {
    lastTickTime_ = SystemClock().LocalNow();
}

void COrvella::ReloadForecast() {
    if (window_) window_->Invalidate();
}

void COrvella::FillPopupMenu(platform::PopupMenu& menu) {
    menu.AddItem(kCommandExit, "Exit");
}
