// The frame loop's drawing and the entry points that later features fill in: the scene and the
// panels draw here, the schedule tick checks for updates, a reload request reloads the forecast
// and the popup menu gains its commands.
#include "app/orvella.h"

#include "graphics/gfx_engine.h"
#include "platform/core/clock.h"

void COrvella::AnimationTick() {
    ++frameCounter_;
    RenderScene();
    PresentBackBuffer();
}

bool COrvella::InitGraphics() {
    presenter_.SetWindow(window_);
    return GfxInit(&presenter_);
}

void COrvella::RenderScene() {
    CSurface& back = BackBuffer();
    if (back.Width() <= 0 || back.Height() <= 0) return;
    // Until the scene exists: a calm evening sky, slowly breathing.
    const int pulse = static_cast<int>(frameCounter_ % 100);
    const int glow = pulse < 50 ? pulse : 100 - pulse;
    const int height = back.Height();
    for (int y = 0; y < height; ++y) {
        const uint32_t r = static_cast<uint32_t>(20 + 40 * y / height);
        const uint32_t g = static_cast<uint32_t>(40 + 60 * y / height + glow / 5);
        const uint32_t b = static_cast<uint32_t>(110 + 100 * y / height);
        const uint32_t colour = (r << 16) | (g << 8) | b;
        uint32_t* row = back.Row(y);
        for (int x = 0; x < back.Width(); ++x) row[x] = colour;
    }
}

void COrvella::PresentBackBuffer() {
    Present();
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
