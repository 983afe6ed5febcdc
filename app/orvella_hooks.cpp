// The frame loop and the schedule tick.
#include "app/orvella.h"

#include "app/schedule.h"

#include "graphics/gfx_engine.h"
#include "platform/core/clock.h"
#include "platform/core/install_layout.h"
#include "skin/language.h"
#include "ui/dialogs/dialog_host.h"

void COrvella::AnimationTick() {
    const NavigationFrame f = nav_.BeginTick();
    // Nothing in view moves and nothing happened since the last frame: the timer rests until a
    // message wakes it, so a still picture costs nothing.
    const bool slideDue = f.dayScrollPending || f.periodScrollPending;
    if (!redrawDue_ && !slideDue && scene_.Still()) {
        if (window_) window_->KillTimer(kAnimationTimer);
        resting_ = true;
        return;
    }
    redrawDue_ = false;
    ++frameCounter_;
    scene_.SetTarget(f.targetDay, f.targetPeriod);
    scene_.SetScroll(f.scrollX, f.scrollY);
    scene_.SetPending(f.dayScrollPending, f.periodScrollPending);
    {
        // A slide runs its frames inside this tick: nothing else is handled meanwhile.
        platform::DispatchHold hold;
        scene_.Animate();
    }
    nav_.EndTick(scene_.Day(), scene_.Period(), scene_.ScrollX(), scene_.ScrollY());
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
    ScheduleTick(now, lastTickTime_, !IsFrameShown(), platform::LayoutOf(instance_).updaterPath,
                 instance_, DetachedStarter());
}
