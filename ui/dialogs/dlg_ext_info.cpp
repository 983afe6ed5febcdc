/*
 * Drives the extended information screen from open to close. PrepareBackground captures the main
 * screen's picture, snapshots the header, then steps SetProgress from 0 to 1 over kAnimationMs
 * before Run enters the modal loop. The destructor steps it back to 0 and returns the borrowed
 * header, footer and arrows to their main-screen values. Redraw layers the background, header and
 * its cross-faded snapshot, the footer, the last-update line, the grid, the arrows and the bar. A
 * release on a main-bar button runs that button's action and records a change mask; a non-zero
 * mask, a release the bar refuses, or the program quitting ends the dialog.
 */
#include "ui/dialogs/dlg_ext_info.h"

#include <algorithm>

#include "common/error_stage.h"
#include "graphics/draw.h"
#include "graphics/gfx_engine.h"
#include "platform/core/clock.h"
#include "platform/gui/messages.h"
#include "platform/gui/window.h"
#include "ui/controls/pointer_state.h"
#include "ui/dialogs/change_mask.h"
#include "ui/dialogs/dialog_host.h"
#include "ui/dialogs/dialog_math.h"
#include "ui/dialogs/dialog_window.h"
#include "ui/dialogs/dlg_locations.h"

namespace {

// Set by Run only for the duration of DoModal, so Running() is null during the opening and closing
// animations.
CDlgExtInfo* g_running = nullptr;

}  // namespace

CDlgExtInfo* CDlgExtInfo::Running() {
    return g_running;
}

// Keeps the change bit of each settings bit in the table and drops any other bit (0x1 and 0x40
// have no entry). Example: 0x6 gives kChangeCityReplaced | kChangePanorama; 0 gives 0.
uint32_t ChangeMaskFromSettings(int settingsResult) {
    struct Bit {
        int settings;
        uint32_t change;
    };
    static constexpr Bit kBits[] = {
        {0x2, kChangeCityReplaced}, {0x4, kChangePanorama},          {0x8, kChangeShading},
        {0x10, kChangeMoonShading}, {0x20, kChangeLensFlare},        {0x80, kChangeDatePlace},
        {0x100, kChangeDateFormat}, {0x200, kChangeCheckForUpdates}, {0x400, kChangeLanguage},
        {0x800, kChangeSkin},
    };
    uint32_t mask = 0;
    for (const Bit& bit : kBits)
        if (settingsResult & bit.settings) mask |= bit.change;
    return mask;
}

CDlgExtInfo::CDlgExtInfo(const PanelContext& context, const PeriodRecord& period,
                         const DayRecord& day, const std::string& providerName,
                         const SystemTime& lastUpdate, CCtrlMainHeader& header,
                         CCtrlMainFooter& footer, NavArrows& arrows, ExtInfoActions actions)
    : CDlgLite(false),
      context_(context),
      bar_(context),
      header_(header),
      footer_(footer),
      arrows_(arrows),
      grid_(context, providerName, period, day),
      line_(context, lastUpdate, CCtrlLastUpdate::Attribution(providerName)),
      screenHeight_(context.screenHeight),
      actions_(std::move(actions)) {
    SetErrorStage("ERROR_DLG_FAILED_EXT_INFO", "");
    Area r = line_.rect();
    r.y = grid_.rect().y - r.height;
    line_.SetRect(r);
    mask_ = 0;
}

CDlgExtInfo::~CDlgExtInfo() {
    // Without PrepareBackground nothing was captured or moved, so there is nothing to animate or
    // restore.
    if (!opened_) return;
    if (!closedByReorientation() && !DialogsQuitting()) FadeOut();
    // The panels are the main screen's again.
    header_.setOpacity(255);
    header_.SetExtended(false);
    header_.setCaptionStripOpacity(255);
    // The saved footerY_ undoes the slide SetProgress applied, including when the fade-out was
    // skipped.
    Area r = footer_.rect();
    r.y = footerY_;
    footer_.SetRect(r);
    footer_.setOpacity(255);
    arrows_.opacity = 255;
}

void CDlgExtInfo::Run() {
    PrepareBackground();
    g_running = this;
    DoModal();
    g_running = nullptr;
}

void CDlgExtInfo::SetProgress(double t) {
    // The header, bar, grid and line fade in with t while the footer and arrows fade out by the
    // same amount, so t = 0 gives 0 and t = 1 gives 255.
    const int a = RoundHalf(255.0 * t);
    header_.setOpacity(a);
    Area r = footer_.rect();
    // Footer slides down: with screenHeight_ 800 and a footer 60 high, t = 0 gives y 740 and t = 1
    // gives 800, just below the screen.
    r.y = RoundHalf(screenHeight_ - footer_.rect().height * (1.0 - t));
    footer_.SetRect(r);
    footer_.setOpacity(255 - a);
    arrows_.opacity = static_cast<uint8_t>(255 - a);
    Area b = bar_.rect();
    // Bar rises the opposite way: t = 0 gives y 800, off screen, and t = 1 gives 800 minus the
    // bar's height.
    b.y = RoundHalf(screenHeight_ - t * b.height);
    bar_.SetRect(b);
    bar_.setOpacity(a);
    grid_.setOpacity(a);
    line_.setOpacity(a);
}

void CDlgExtInfo::PrepareBackground() {
    if (opened_) return;
    opened_ = true;
    // The main screen's picture stays the background, sharp.
    Capture(background_, false, nullptr);
    // Taken before any SetProgress call moves the footer, so the destructor can put it back.
    footerY_ = footer_.rect().y;
    // The header is copied in its main-screen form before it becomes extended; Redraw fades this
    // copy out over it.
    header_.CopyInto(headerSnapshot_);
    header_.SetExtended(true);
    header_.setCaptionStripOpacity(0);
    platform::DispatchHold hold;
    const uint32_t start = TickCount();
    for (;;) {
        // Clamping makes the last frame exactly t = 1 and ends the loop after drawing it; the
        // unsigned difference stays correct when the tick count wraps.
        const uint32_t elapsed = std::min<uint32_t>(TickCount() - start, kAnimationMs);
        SetProgress(static_cast<double>(elapsed) / kAnimationMs);
        Redraw();
        if (elapsed >= static_cast<uint32_t>(kAnimationMs)) break;
        platform::AnimationSleep(10);
    }
}

void CDlgExtInfo::FadeOut() {
    platform::DispatchHold hold;
    const uint32_t start = TickCount();
    for (;;) {
        const uint32_t elapsed = std::min<uint32_t>(TickCount() - start, kAnimationMs);
        // The opening loop run backwards, ending on a frame at t = 0.
        SetProgress(1.0 - static_cast<double>(elapsed) / kAnimationMs);
        Redraw();
        if (elapsed >= static_cast<uint32_t>(kAnimationMs)) break;
        platform::AnimationSleep(10);
    }
}

void CDlgExtInfo::Present() {
    if (dialogWindow().IsWindow()) {
        PresentToDialog();
        return;
    }
    // Before the window is up and after it has gone the animations play in the view window.
    PresentTarget* view = GetDialogHost().viewTarget;
    if (view && view->IsWindow()) PresentTo(view);
}

void CDlgExtInfo::Redraw() {
    if (!background_.IsIncomplete()) Draw(background_, 0, 0, nullptr, 255);
    header_.Draw();
    if (!headerSnapshot_.IsIncomplete()) {
        const Area& h = header_.absoluteRect();
        // The snapshot's alpha is the complement of the header's opacity, so as the extended
        // header fades in the old one fades out.
        Draw(headerSnapshot_, h.x, h.y, nullptr, 255 - header_.opacity());
    }
    const int footerAlpha = footer_.opacity();
    // The footer is drawn in both forms with complementary opacities, then its opacity is restored
    // so the value SetProgress set is not lost.
    footer_.Draw(false);
    footer_.setOpacity(255 - footerAlpha);
    footer_.Draw(true);
    footer_.setOpacity(footerAlpha);
    if (line_.HasContent()) line_.Draw();
    grid_.Draw();
    arrows_.Draw();
    bar_.Draw();
    Present();
}

intptr_t CDlgExtInfo::OnInitDialog(platform::Window* window) {
    CDlgLite::OnInitDialog(window);
    Redraw();
    return 1;
}

intptr_t CDlgExtInfo::OnLButtonDown(uintptr_t, intptr_t point) {
    const int x = GetXLParam(point);
    const int y = GetYLParam(point);
    PointerDown(x, y);
    // The press position is recorded and passed to the bar; the redraw shows the pressed state.
    pressX_ = curX_ = x;
    pressY_ = curY_ = y;
    bar_.OnPress(x, y);
    Redraw();
    return 0;
}

intptr_t CDlgExtInfo::OnLButtonUp(uintptr_t, intptr_t point) {
    PointerUp();
    // Cleared so a choice from an earlier release never closes the screen.
    mask_ = 0;
    curX_ = GetXLParam(point);
    curY_ = GetYLParam(point);
    if (!bar_.OnRelease(curX_, curY_)) {
        EndDialog(0);
        return 0;
    }
    switch (bar_.clicked()) {
        case CCtrlMainBar::kSettings:
            if (actions_.settings) mask_ = ChangeMaskFromSettings(actions_.settings());
            break;
        case CCtrlMainBar::kReport:
            if (actions_.report) {
                const int day = actions_.report();
                // The report dialog may leave another cursor shape; it is reset whether or not a
                // day was chosen.
                platform::SetAppCursor(platform::CursorShape::Arrow);
                if (day > 0) {
                    mask_ = kChangeDayChosen;
                    chosenDay_ = day;
                }
            }
            break;
        case CCtrlMainBar::kUpdate:
            mask_ = kChangeUpdateWeather;
            break;
        case CCtrlMainBar::kCities:
            mask_ = RunCities();
            break;
        case CCtrlMainBar::kExit:
            // The main window closes every dialog as it goes.
            if (actions_.exit) actions_.exit();
            break;
        default:
            break;
    }
    // Closing on any non-zero mask lets the main window apply it; a settings result of 0 or a
    // report with no day keeps the screen open and only redraws.
    if (mask_ != 0 || DialogsQuitting()) {
        EndDialog(0);
        return 0;
    }
    Redraw();
    return 0;
}

uint32_t CDlgExtInfo::RunCities() {
    int result = CDlgLocations::kNothing;
    bool deleted = false;
    {
        CDlgLocations cities;
        result = cities.Run();
        deleted = cities.deletedAny();
    }
    // A deletion counts even when another action followed it: the list must be read again.
    uint32_t mask = deleted ? kChangeCityDeleted : 0;
    if (result == CDlgLocations::kSelected) {
        mask |= kChangeCitySelected;
    } else if (result == CDlgLocations::kAdd && !DialogsQuitting() && actions_.addCity) {
        if (actions_.addCity() == 1) mask |= kChangeCityAdded;
    }
    return mask;
}
