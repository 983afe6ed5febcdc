/*
 * Turns presses, drags, wheel turns and keys into a target day and period, two pending slide flags
 * and a scroll offset. The frame tick reads these with BeginTick and overwrites them with EndTick
 * once the scene has animated. Arrow taps, the wheel and Enter do not move anything directly: they
 * post key or button messages through the post callback, which come back through OnKeyDown or the
 * button handlers. A release that followed a press and was no drag picks a command by period
 * status and hit area. Scroll values are negative multiples of the page size: day 2 on a 240-pixel
 * page is scrollX -480.
 */
#include "app/navigation.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gui/messages.h"

namespace {

// PeriodStatus values of the forecast model.
constexpr int kStatusNoCity = 0;
constexpr int kStatusNoForecast = 2;
constexpr int kStatusForecast = 3;

}  // namespace

// With no post callback set, the message is dropped.
void Navigation::Post(uint32_t message, uintptr_t wParam, intptr_t lParam) const {
    if (callbacks_.post) callbacks_.post(message, wParam, lParam);
}

// Negative sizes count as 0. The scroll is recomputed from the shown cell, so after a resize the
// picture sits exactly on it: day 3 at width 200 gives scrollX -600.
void Navigation::SetPageSize(int width, int height) {
    pageWidth_ = std::max(0, width);
    pageHeight_ = std::max(0, height);
    scrollX_ = -day_ * pageWidth_;
    scrollY_ = -period_ * pageHeight_;
}

void Navigation::SetThresholds(int dragThreshold, int swipeThreshold) {
    dragThreshold_ = std::max(0, dragThreshold);
    swipeThreshold_ = std::max(0, swipeThreshold);
}

void Navigation::JumpTo(int day, int period) {
    // Out-of-range cells are clamped: day 9 becomes 6, period -1 becomes 0.
    day_ = targetDay_ = std::clamp(day, 0, kLastDay);
    period_ = targetPeriod_ = std::clamp(period, 0, kLastPeriod);
    scrollX_ = -day_ * pageWidth_;
    scrollY_ = -period_ * pageHeight_;
    // Clearing the flags and the drag keeps an earlier slide or drag from resuming from the old
    // cell.
    dayScrollPending_ = periodScrollPending_ = false;
    dragMode_ = kDragNone;
}

void Navigation::SetInputEnabled(bool enabled) {
    inputEnabled_ = enabled;
}

bool Navigation::OnButtonDown(int x, int y) {
    // While input is disabled the press is not recorded, and the release then returns false
    // without dispatching.
    if (!inputEnabled_) return false;
    pressX_ = x;
    pressY_ = y;
    buttonDown_ = true;
    // A drag moves the picture relative to where it stood at the press.
    dragOriginX_ = scrollX_;
    dragOriginY_ = scrollY_;
    // A release that never arrived must not leave an old drag behind.
    dragMode_ = kDragNone;
    // Hits 1..4 map through kKeys to VK_LEFT, VK_RIGHT, VK_UP and VK_DOWN, which come back through
    // OnKeyDown. kDragArrowTap stops the release from dispatching a tap. Because a drag only
    // starts from kDragNone, moving off the arrow never turns the tap into a drag.
    const int hit = callbacks_.hitTestArrows ? callbacks_.hitTestArrows(x, y) : 0;
    static constexpr uint32_t kKeys[5] = {0, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
    if (hit >= 1 && hit <= 4) {
        Post(WM_KEYDOWN, kKeys[hit], 0);
        dragMode_ = kDragArrowTap;
    }
    return true;
}

void Navigation::OnMouseMove(int x, int y, bool buttonDown) {
    // The hit test runs on every move, even with input disabled, and its result is ignored.
    if (callbacks_.hitTestArrows) callbacks_.hitTestArrows(x, y);
    if (!inputEnabled_ || !buttonDown || !buttonDown_) return;
    const int dx = x - pressX_;
    const int dy = y - pressY_;
    // The axis is fixed once, by the larger offset, as soon as either offset passes the threshold:
    // dx 15, dy 8 with threshold 10 gives a horizontal drag.
    if (dragMode_ == kDragNone &&
        (std::abs(dx) > dragThreshold_ || std::abs(dy) > dragThreshold_)) {
        dragMode_ = std::abs(dx) > std::abs(dy) ? kDragHorizontal : kDragVertical;
    }
    if (dragMode_ == kDragHorizontal) {
        // Kept within the seven pages: at width 240, scrollX stays within -1440..0.
        scrollX_ = std::clamp(dragOriginX_ + dx, -kLastDay * pageWidth_, 0);
        // Far enough, the neighbour in the drag's direction; otherwise back to the shown day.
        targetDay_ = std::abs(dx) > swipeThreshold_
                         ? std::clamp(day_ + (dx < 0 ? 1 : -1), 0, kLastDay)
                         : day_;
    } else if (dragMode_ == kDragVertical) {
        scrollY_ = std::clamp(dragOriginY_ + dy, -kLastPeriod * pageHeight_, 0);
        // Dragging up (dy < 0) aims at the next period: dy -40 with a threshold of 30 from period
        // 1 targets period 2.
        targetPeriod_ = std::abs(dy) > swipeThreshold_
                            ? std::clamp(period_ + (dy < 0 ? 1 : -1), 0, kLastPeriod)
                            : period_;
    }
}

bool Navigation::OnButtonUp(int x, int y) {
    // Mode and press are read before both are reset, so the release acts on the gesture that just
    // ended.
    const int mode = dragMode_;
    const bool pressed = buttonDown_;
    buttonDown_ = false;
    dragMode_ = kDragNone;
    if (!inputEnabled_) {
        // The backlight went off during a drag: the picture goes back to the shown cell
        // instead of staying between pages.
        if (mode == kDragHorizontal) {
            targetDay_ = day_;
            dayScrollPending_ = true;
        } else if (mode == kDragVertical) {
            targetPeriod_ = period_;
            periodScrollPending_ = true;
        }
        return false;
    }
    // Pending flags are only ever raised here: a key posted by an arrow tap may already have
    // raised one before this release arrives.
    if (mode == kDragHorizontal) dayScrollPending_ = true;
    if (mode == kDragVertical) periodScrollPending_ = true;
    // A drag or an arrow tap returns true without a tap. A release with no recorded press returns
    // false.
    if (mode != kDragNone || !pressed) return mode != kDragNone;
    Dispatch(x, y);
    return true;
}

void Navigation::Dispatch(int x, int y) {
    // With no status callback the cell counts as having a forecast, so a tap opens extended
    // information.
    const int status =
        callbacks_.periodStatus ? callbacks_.periodStatus(day_, period_) : kStatusForecast;
    const auto run = [](const std::function<void()>& f) {
        if (f) f();
    };
    // With no city every tap selects a city, header included. Without a forecast, only the message
    // panel updates the weather; elsewhere extended information opens.
    if (status != kStatusNoCity && callbacks_.hitsHeader && callbacks_.hitsHeader(x, y)) {
        run(callbacks_.renameCity);
    } else if (status == kStatusNoCity) {
        run(callbacks_.selectCity);
    } else if (status == kStatusNoForecast && callbacks_.hitsMessagePanel &&
               callbacks_.hitsMessagePanel(x, y)) {
        run(callbacks_.updateWeather);
    } else {
        run(callbacks_.extendedInformation);
    }
}

void Navigation::OnMouseWheel(int delta) {
    // Any negative delta steps one period down, and zero or positive one up, whatever its size.
    Post(WM_KEYDOWN, delta < 0 ? VK_DOWN : VK_UP, 0);
}

bool Navigation::OnKeyDown(uint32_t key) {
    switch (key) {
        case VK_RETURN:
            // Enter is replayed as a press here and a release in OnKeyUp at the page centre, so it
            // takes the tap path there.
            Post(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(pageWidth_ / 2, pageHeight_ / 2));
            return true;
        case VK_LEFT:
            // Keys step from the target, not the shown cell, so two quick presses from day 0 aim
            // at day 1 and then day 2. At an edge the key is consumed without effect.
            if (targetDay_ - 1 >= 0) {
                --targetDay_;
                dayScrollPending_ = true;
            }
            return true;
        case VK_RIGHT:
            if (targetDay_ + 1 <= kLastDay) {
                ++targetDay_;
                dayScrollPending_ = true;
            }
            return true;
        case VK_UP:
            if (targetPeriod_ - 1 >= 0) {
                --targetPeriod_;
                periodScrollPending_ = true;
            }
            return true;
        case VK_DOWN:
            if (targetPeriod_ + 1 <= kLastPeriod) {
                ++targetPeriod_;
                periodScrollPending_ = true;
            }
            return true;
        default:
            return false;
    }
}

bool Navigation::OnKeyUp(uint32_t key) {
    if (key != VK_RETURN) return false;
    Post(WM_LBUTTONUP, 0, MakeLParam(pageWidth_ / 2, pageHeight_ / 2));
    return true;
}

NavigationFrame Navigation::BeginTick() const {
    NavigationFrame f;
    f.targetDay = targetDay_;
    f.targetPeriod = targetPeriod_;
    f.dayScrollPending = dayScrollPending_;
    f.periodScrollPending = periodScrollPending_;
    f.scrollX = scrollX_;
    f.scrollY = scrollY_;
    f.dragMode = dragMode_;
    return f;
}

void Navigation::EndTick(int displayedDay, int displayedPeriod, int scrollX, int scrollY) {
    // The scene's cell is clamped as in JumpTo; its scroll is taken as is.
    day_ = std::clamp(displayedDay, 0, kLastDay);
    period_ = std::clamp(displayedPeriod, 0, kLastPeriod);
    scrollX_ = scrollX;
    scrollY_ = scrollY;
    // With no slide pending the targets are kept, so a swipe target set during a drag survives the
    // tick.
    if (dayScrollPending_ || periodScrollPending_) {
        // The slide ran inside the tick; the target is where it ended.
        dayScrollPending_ = periodScrollPending_ = false;
        targetDay_ = day_;
        targetPeriod_ = period_;
    }
}
