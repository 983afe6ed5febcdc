// The frame loop, the schedule tick and the entry points that later features fill in: the
// popup menu gains its commands here.
#include "app/orvella.h"

#include "app/schedule.h"

#include "graphics/gfx_engine.h"
#include "platform/core/clock.h"

void COrvella::AnimationTick() {
    ++frameCounter_;
    {
        // A slide runs its frames inside this tick: nothing else is handled meanwhile.
        platform::DispatchHold hold;
        scene_.Animate();
    }
    day_ = scene_.Day();
    period_ = scene_.Period();
    targetDay_ = scene_.TargetDay();
    targetPeriod_ = scene_.TargetPeriod();
    scrollX_ = scene_.ScrollX();
    scrollY_ = scene_.ScrollY();
    dayScrollPending_ = periodScrollPending_ = false;
    panelFade_ = scene_.FadeFactor();
    panelAlpha_ = scene_.PanelAlpha();
}

bool COrvella::InitGraphics() {
    presenter_.SetWindow(window_);
    return GfxInit(&presenter_);
}

void COrvella::RenderScene() {
    scene_.RenderFrame(false);
}

void COrvella::PresentBackBuffer() {
    ::Present();
}

void COrvella::OnScheduleTick() {
    const SystemTime now = SystemClock().LocalNow();
    // A screenshot starts no updater and no new instance.
    if (screenshotMode_) {
        lastTickTime_ = now;
        return;
    }
    ScheduleTick(now, lastTickTime_, !IsFrameShown(), ProgramFolder(), instance_,
                 DetachedStarter());
}

void COrvella::FillPopupMenu(platform::PopupMenu& menu) {
    menu.AddItem(kCommandExit, "Exit");
}
