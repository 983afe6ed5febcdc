#include "app/orvella.h"

#include "platform/core/clock.h"
#include "ui/dialogs/dialog_host.h"

void COrvella::AnimateFrame(bool showing) {
    // Motion and timing follow the clock, so the animation lasts its 200 ms however slow the
    // steps are; where opacity cannot change, only the motion is seen.
    const uint32_t start = TickCount();
    for (;;) {
        const uint32_t elapsed = TickCount() - start;
        const double f = elapsed >= static_cast<uint32_t>(kShowHideMs)
                             ? 1.0
                             : static_cast<double>(elapsed) / kShowHideMs;
        const double visible = showing ? f : 1.0 - f;
        const int drop = static_cast<int>((1.0 - visible) * kShowHideRise + 0.5);
        frame_->SetOpacity(visible);
        frame_->Move(framePlace_.x, framePlace_.y + drop);
        if (f >= 1.0) break;
        platform::AnimationSleep(kShowHideStepMs);
    }
}

void COrvella::ShowFrame() {
    if (!frame_ || screenshotMode_ || closing_) return;
    if (!frame_->IsVisible()) {
        platform::DispatchHold hold;  // no message is handled between the steps
        frameAnimating_ = true;
        frame_->SetOpacity(0.0);
        frame_->Move(framePlace_.x, framePlace_.y + kShowHideRise);
        frame_->Show();
        AnimateFrame(true);
        frame_->Move(framePlace_.x, framePlace_.y);
        frame_->SetOpacity(1.0);
        frameAnimating_ = false;
        StoreFramePlace();  // the frame now stands at its place
    }
    frame_->BringToForeground();
    // An open dialog keeps the scene paused and disabled; its close resumes them.
    if (window_ && window_->parent() == frame_.get() && OpenDialogCount() == 0) {
        window_->Enable(true);
        StartAnimation();
    }
}

void COrvella::HideFrame() {
    if (!frame_) return;
    if (frame_->IsVisible()) {
        platform::DispatchHold hold;
        frameAnimating_ = true;
        AnimateFrame(false);
        frame_->Hide();
        frame_->Move(framePlace_.x, framePlace_.y);
        frame_->SetOpacity(1.0);
        frameAnimating_ = false;
    }
    if (window_) window_->Enable(false);
    StopAnimation();
}

bool COrvella::IsFrameShown() const {
    return frame_ && frame_->IsVisible();
}

void COrvella::StartAnimation() {
    if (!window_ || !IsFrameShown() || window_->parent() != frame_.get()) return;
    if (OpenDialogCount() > 0) return;
    resting_ = false;
    redrawDue_ = true;
    if (window_->HasTimer(kAnimationTimer)) return;
    window_->SetTimer(kAnimationTimer, kAnimationPeriodMs, [this](uint32_t) { AnimationTick(); });
}

void COrvella::StopAnimation() {
    resting_ = false;
    if (window_) window_->KillTimer(kAnimationTimer);
}

bool COrvella::IsAnimating() const {
    return window_ && (resting_ || window_->HasTimer(kAnimationTimer));
}

void COrvella::WakeFrameLoop() {
    redrawDue_ = true;
    if (resting_) StartAnimation();
}
