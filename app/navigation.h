#pragma once
// Day and period navigation of the main window: arrow keys, the wheel, taps on the navigation
// arrows, dragging the picture and the tap that opens a dialog. It holds the state the frame
// loop consumes (target day and period, the two pending flags, the scroll position, the drag
// mode) and reaches the window only through callbacks, so it runs without a window.
//
// How the main window (COrvella) drives it, all on the user-interface thread:
//   OnLButtonDown(wParam, lParam): if (!nav.inputEnabled()) return 0;
//       CApplication::OnLButtonDown(...); nav.OnButtonDown(x, y);
//   OnMouseMove(wParam, lParam):  CApplication::OnMouseMove(...) (drag cancellation of the
//       controls); nav.OnMouseMove(x, y, buttonState() != 0);
//   OnLButtonUp(wParam, lParam):  CApplication::OnLButtonUp(...); nav.OnButtonUp(x, y);
//   OnMouseWheel(wParam, lParam): nav.OnMouseWheel(GET_WHEEL_DELTA (signed high word of wParam));
//   OnKeyDown / OnKeyUp(wParam):  if (!nav.OnKeyDown(wParam)) default handling (likewise up);
//   SM_BACKLIGHT_OFF / ON:        nav.SetInputEnabled(false / true);
//   start-up, forecast reload:    nav.SetPageSize(w, h); nav.JumpTo(day, period);
//   OnScreenChange:               nav.SetPageSize(new w, new h) (scroll follows the day);
//   timer 666:                    const NavigationFrame f = nav.BeginTick();
//       scene.SetTarget(f.targetDay, f.targetPeriod); scene.SetScroll(f.scrollX, f.scrollY);
//       scene.SetPending(f.dayScrollPending, f.periodScrollPending); scene.Animate();
//       nav.EndTick(scene.Day(), scene.Period(), scene.ScrollX(), scene.ScrollY());
//   scene host:                   IsTrackingPress() = nav.buttonDown(),
//                                 DragMode() = nav.dragMode();
//       OnDisplayedCellChanged(d, p): feed the panels for (d, p).
#include <cstdint>
#include <functional>

struct NavigationCallbacks {
    // Posts a message to the inner window (WM_KEYDOWN with a VK_ code; WM_LBUTTONDOWN and
    // WM_LBUTTONUP with MakeLParam(x, y)).
    std::function<void(uint32_t message, uintptr_t wParam, intptr_t lParam)> post;
    // The navigation arrows' hit test (NavArrows::HitTest, which also sets the cursor):
    // 0 none, 1 left, 2 right, 3 up, 4 down.
    std::function<int(int x, int y)> hitTestArrows;
    // Whether a point lies on the main header, on the message panel.
    std::function<bool(int x, int y)> hitsHeader;
    std::function<bool(int x, int y)> hitsMessagePanel;
    // PeriodStatus of the current location: 0 no city, 2 no forecast, 3 forecast.
    std::function<int(int day, int period)> periodStatus;
    // The taps' commands: the rename dialog for the current city (which on success shows the
    // new name and stores LocationAlias), Select City, Update Weather, and the extended
    // information dialog followed by applying its change mask.
    std::function<void()> renameCity;
    std::function<void()> selectCity;
    std::function<void()> updateWeather;
    std::function<void()> extendedInformation;
};

// Drag modes.
enum DragMode { kDragNone = 0, kDragHorizontal = 1, kDragVertical = 2, kDragArrowTap = 3 };

// What the frame tick hands to the scene.
struct NavigationFrame {
    int targetDay = 0;
    int targetPeriod = 0;
    bool dayScrollPending = false;     // a horizontal slide is due
    bool periodScrollPending = false;  // a vertical slide is due
    int scrollX = 0;
    int scrollY = 0;
    int dragMode = kDragNone;
};

class Navigation {
  public:
    static constexpr int kLastDay = 6;
    static constexpr int kLastPeriod = 3;

    Navigation() = default;
    explicit Navigation(NavigationCallbacks callbacks) : callbacks_(std::move(callbacks)) {}
    void SetCallbacks(NavigationCallbacks callbacks) { callbacks_ = std::move(callbacks); }

    // Client size of the inner window: one page per day and per period.
    void SetPageSize(int width, int height);
    // Distances in pixels: a press becomes a drag beyond dragThreshold, and a drag beyond
    // swipeThreshold selects the neighbouring day or period.
    void SetThresholds(int dragThreshold, int swipeThreshold);
    // Shows (day, period) at once: displayed and target cell, scroll, no pending slide.
    void JumpTo(int day, int period);
    // Cleared while the backlight is off: presses, drags and taps are then ignored.
    void SetInputEnabled(bool enabled);

    // Window events, client coordinates. Each returns true when it acted.
    bool OnButtonDown(int x, int y);
    void OnMouseMove(int x, int y, bool buttonDown);
    bool OnButtonUp(int x, int y);
    void OnMouseWheel(int delta);
    // VK_RETURN and the arrow keys; false for every other key.
    bool OnKeyDown(uint32_t key);
    bool OnKeyUp(uint32_t key);

    // The frame tick: what the scene is to show, and what it showed afterwards (the displayed
    // cell and scroll it ended at); the pending flags are cleared once the slide has run.
    NavigationFrame BeginTick() const;
    void EndTick(int displayedDay, int displayedPeriod, int scrollX, int scrollY);

    int day() const { return day_; }
    int period() const { return period_; }
    int targetDay() const { return targetDay_; }
    int targetPeriod() const { return targetPeriod_; }
    bool dayScrollPending() const { return dayScrollPending_; }
    bool periodScrollPending() const { return periodScrollPending_; }
    int scrollX() const { return scrollX_; }
    int scrollY() const { return scrollY_; }
    int dragMode() const { return dragMode_; }
    bool buttonDown() const { return buttonDown_; }
    bool inputEnabled() const { return inputEnabled_; }
    int pageWidth() const { return pageWidth_; }
    int pageHeight() const { return pageHeight_; }
    int swipeThreshold() const { return swipeThreshold_; }

  private:
    void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) const;
    void Dispatch(int x, int y);

    NavigationCallbacks callbacks_;
    int day_ = 0;
    int targetDay_ = 0;
    int period_ = 0;
    int targetPeriod_ = 0;
    bool dayScrollPending_ = false;
    bool periodScrollPending_ = false;
    int scrollX_ = 0;
    int scrollY_ = 0;
    int dragMode_ = kDragNone;
    int dragOriginX_ = 0;
    int dragOriginY_ = 0;
    int pressX_ = 0;
    int pressY_ = 0;
    bool buttonDown_ = false;
    bool inputEnabled_ = true;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    int dragThreshold_ = 10;
    int swipeThreshold_ = 30;
};
