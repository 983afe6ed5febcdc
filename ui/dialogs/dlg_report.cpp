/*
 * Shows the forecast days stored for one city and provider as a horizontal row of tiles, moved by
 * drag, fling, wheel or arrow keys, with arrows fading in at edges that hide tiles. ReadStoredDays
 * loads the days, BuildPanels makes the tiles and the scroll range, and a timer steps inertia_
 * until it stops and the arrows settle. A tap on a tile from today to six days ahead ends the
 * dialog with its day number in chosenDay. The right soft key removes past dates and rebuilds, and
 * the service line opens its address.
 */
#include "ui/dialogs/dlg_report.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>

#include "common/error_stage.h"
#include "forecast/city_element_name.h"
#include "forecast/forecast_document.h"
#include "forecast/forecast_layout.h"
#include "forecast/forecast_writer.h"
#include "graphics/draw.h"
#include "graphics/image_cache.h"
#include "platform/core/clock.h"
#include "platform/core/process.h"
#include "platform/gfx/text_raster.h"
#include "platform/gui/messages.h"
#include "skin/language.h"
#include "skin/skin_selection.h"
#include "ui/controls/label_font.h"
#include "ui/controls/pointer_state.h"
#include "ui/dialogs/dialog_math.h"

using platform::DT_CENTER;

namespace {

// The last run's day number, 1 for today up to 7, or 0 when no tile was chosen; the constructor
// resets it.
int chosenDay = 0;

// Built on first use with a default that opens the address through the shell;
// SetOpenAddressFunction replaces it.
OpenAddressFunction& OpenAddress() {
    static OpenAddressFunction open = [](const std::string& address) {
        platform::ShellOpenFile(address, false);
    };
    return open;
}

// Seconds of a date's midnight; false for an impossible date.
bool MidnightSeconds(SystemTime date, int64_t* seconds) {
    date.hour = date.minute = date.second = date.milliseconds = 0;
    return SystemTimeToSeconds(date, seconds);
}

// One stored day as its tile shows it.
struct StoredDay {
    SystemTime date;
    int64_t seconds = 0;
    // Matches what DayValue returns when no tempM is stored.
    int temperature = -666;
    int clouds = 0;
    int precipitation = 0;
    int stormRain = 0;
    int stormSnow = 0;
};

// A value of the day: on the date element when a writer put it there, else on its noon period,
// which stands for the day.
int DayValue(const TiXmlElement& day, const char* name, int missing) {
    // The date element's own attribute wins, and only without it is the child named
    // PeriodElementName(1) asked. atoi turns non-numeric text into 0, and a value found on neither
    // gives missing.
    const char* text = day.Attribute(name);
    if (text == nullptr) {
        if (const TiXmlElement* noon = day.FirstChildElement(PeriodElementName(1)))
            text = noon->Attribute(name);
    }
    return text != nullptr ? std::atoi(text) : missing;
}

// The city's days in date order, each date once; elements whose names are not dates are left
// out.
std::vector<StoredDay> ReadStoredDays(const std::string& provider, const std::string& keyName) {
    std::vector<StoredDay> days;
    // An empty provider or key, as for a noCity location, or a city absent from the file gives no
    // days.
    if (provider.empty() || keyName.empty()) return days;
    TiXmlDocument doc;
    const TiXmlElement* city =
        LoadForecastCity(ForecastFilePath(), provider, EncodeCityElementName(keyName), &doc);
    if (city == nullptr) return days;
    for (const TiXmlElement* e = city->FirstChildElement(); e; e = e->NextSiblingElement()) {
        StoredDay day;
        if (!ParseDateElementName(e->ValueStr(), &day.date) ||
            !MidnightSeconds(day.date, &day.seconds))
            continue;
        day.temperature = DayValue(*e, "tempM", -666);
        day.clouds = DayValue(*e, "clouds", 0);
        day.precipitation = DayValue(*e, "precipitation", 0);
        day.stormRain = DayValue(*e, "stormRain", 0);
        day.stormSnow = DayValue(*e, "stormSnow", 0);
        days.push_back(day);
    }
    // stable_sort keeps file order among equal dates, so unique keeps the first element written
    // for each date.
    std::stable_sort(days.begin(), days.end(),
                     [](const StoredDay& a, const StoredDay& b) { return a.seconds < b.seconds; });
    days.erase(
        std::unique(days.begin(), days.end(),
                    [](const StoredDay& a, const StoredDay& b) { return a.seconds == b.seconds; }),
        days.end());
    return days;
}

}  // namespace

int ReportChosenDay() {
    return chosenDay;
}

void SetOpenAddressFunction(OpenAddressFunction open) {
    // An empty function restores the default shell opener rather than leaving none.
    if (open)
        OpenAddress() = std::move(open);
    else
        OpenAddress() = [](const std::string& address) { platform::ShellOpenFile(address, false); };
}

// --- The service's line ---

CDlgReport::CCtrlHyperlink::CCtrlHyperlink(const std::string& text, int y, int screenWidth,
                                           float scale)
    : text_(text), scale_(scale) {
    const SkinValues& skin = GetSkinValues();
    const int shadow = skin.BkgndPanelShadowDistance;
    const int height = skin.HeadersHeightStd - shadow;
    ControlDesc desc;
    // The line ends at y, the menu bar's top, and is HeadersHeightStd less the shadow tall; e.g. y
    // 440, height 40 and shadow 4 put it from 404 to 440.
    desc.rect = MakeArea(shadow, y - height, screenWidth - shadow, height);
    Init(desc);
    RecreateSurface(true);
    Compose(nullptr);
}

void CDlgReport::CCtrlHyperlink::Compose(CSurface* target) {
    CControl::Compose(target);
    if (!surface_) return;
    surface_->Clear();
    FontDesc font = NormalLabelFont(scale_);
    font.underline = true;
    // A long service name goes on to a second line rather than past the screen's edges.
    DrawLabelWrapped(*surface_, text_, {0, 0, rect_.width - 1, rect_.height - 1}, font, DT_CENTER,
                     GetSkinValues());
}

// --- The report ---

int CDlgReport::Run(const LocationRecord& location, const PanelContext& context) {
    CDlgReport dialog(location, context);
    dialog.DoModal();
    return chosenDay;
}

CDlgReport::CDlgReport(const LocationRecord& location, const PanelContext& context)
    : CDlg(location.DisplayName(), "", false, GetString("menubarCancel", "CANCEL"),
           GetString("menubarRemove", "REMOVE OBSOLETE"), false),
      serviceName_(location.providerName),
      keyName_(location.noCity ? std::string() : location.keyName),
      context_(context) {
    SetErrorStage("ERROR_DLG_FAILED_REPORT", "");
    chosenDay = 0;
    // context_ takes the dialog's screen size, scale and skin before BuildPanels hands it to every
    // tile.
    context_.screenWidth = displayWidth_;
    context_.screenHeight = displayHeight_;
    context_.scale = scale_;
    context_.skin = GetSkinValues();
    link_ = ServiceLinkOf(serviceName_);
    hyperlink_ =
        std::make_unique<CCtrlHyperlink>(link_.text, menuBar_.rect().y, displayWidth_, scale_);
    leftArrow_ = ImageCache().GetImage("arrow_left");
    rightArrow_ = ImageCache().GetImage("arrow_right");
    leftArrowX_ = Scaled(7, scale_);
    // The right arrow sits 4 scaled pixels from the right edge, or at the edge when its image is
    // missing; both arrows share a y 97 scaled pixels above the vertical centre.
    rightArrowX_ = displayWidth_ - Scaled(4, scale_) - (rightArrow_ ? rightArrow_->Width() : 0);
    arrowY_ = RoundHalf((displayHeight_ - (leftArrow_ ? leftArrow_->Height() : 0)) / 2.0) -
              Scaled(97, scale_);
    BuildPanels();
}

CDlgReport::~CDlgReport() = default;

void CDlgReport::BuildPanels() {
    panels_.clear();
    todayIndex_ = -1;
    pendingScroll_ = false;
    const SystemTime now = context_.TheClock().LocalNow();
    int64_t today = 0;
    MidnightSeconds(now, &today);
    for (const StoredDay& day : ReadStoredDays(serviceName_, keyName_)) {
        const int index = static_cast<int>(panels_.size());
        panels_.push_back(std::make_unique<CCtrlReportPanel>(
            context_, index, day.date, day.temperature, day.clouds, day.precipitation,
            day.stormRain, day.stormSnow));
        // todayIndex_ is the first tile whose midnight equals today's.
        if (todayIndex_ < 0 && day.seconds == today) todayIndex_ = index;
        // Past days cannot be chosen: they do not light up under the finger.
        if (day.seconds < today) panels_.back()->setPressHighlight(false);
    }
    inertia_.velocity = 0.0f;
    inertia_.bounce = true;
    if (panels_.empty()) return;
    const int count = static_cast<int>(panels_.size());
    const int width = panels_.front()->rect().width;
    // With display 480, tile width 100 and 3 tiles, the range is 90 to 290. In a long row, today
    // at index 2 moves the row 200 pixels left.
    if (count < 5) {
        // A short row comes to rest centred.
        inertia_.contentTop = RoundHalf((displayWidth_ - width * count) / 2.0);
        inertia_.contentBottom = inertia_.contentTop + (count - 1) * width;
    } else {
        // A long row comes to rest with today's tile at the left edge.
        inertia_.contentTop = 0;
        inertia_.contentBottom = displayWidth_ - width;
        if (todayIndex_ >= 0) {
            MoveRow(-todayIndex_ * width);
            pendingScroll_ = true;
        }
    }
}

int CDlgReport::DayNumberOf(const CCtrlReportPanel& panel) const {
    int64_t today = 0, date = 0;
    if (!MidnightSeconds(context_.TheClock().LocalNow(), &today) ||
        !MidnightSeconds(panel.date(), &date))
        return 0;
    // Whole days between midnights: today gives 1 and six days ahead gives 7, e.g. 172800 / 86400
    // = 2 gives 3. Earlier or later dates, or one that cannot be converted, give 0, which
    // OnLButtonUp treats as no choice.
    const int64_t days = (date - today) / 86400;
    return date >= today && days <= 6 ? static_cast<int>(days) + 1 : 0;
}

void CDlgReport::MoveRow(int dx) {
    if (dx == 0) return;
    for (auto& panel : panels_) {
        Area r = panel->rect();
        r.x += dx;
        panel->SetRect(r);
    }
}

bool CDlgReport::ArrowFading() const {
    // True while either arrow is partway through a fade, which keeps OnTimer from stopping the
    // timer.
    return (leftOpacity_ > 0 && leftOpacity_ < 255) || (rightOpacity_ > 0 && rightOpacity_ < 255);
}

intptr_t CDlgReport::OnLButtonDown(uintptr_t, intptr_t point) {
    dialog_.StopTimer();
    const int x = GetXLParam(point);
    const int y = GetYLParam(point);
    PointerDown(x, y);
    pressX_ = curX_ = x;
    pressY_ = curY_ = y;
    drag_ = false;
    // The menu bar takes the press first. Only otherwise do tiles get it, and a drag starts only
    // when y lies in the first tile's vertical band.
    if (!menuBar_.OnPress(x, y)) {
        for (auto& panel : panels_)
            if (panel->OnPress(x, y)) break;
        if (!panels_.empty()) {
            const Area& row = panels_.front()->rect();
            if (y >= row.y && y < row.y + row.height) {
                drag_ = true;
                pressTime_ = TickCount();
            }
        }
    }
    hyperlink_->OnPress(x, y);
    Redraw();
    return 0;
}

intptr_t CDlgReport::OnMouseMove(uintptr_t, intptr_t point) {
    if (ControlPointer().pointerState == 0) return 0;
    const int x = GetXLParam(point);
    const int y = GetYLParam(point);
    if (drag_) {
        MoveRow(x - curX_);
        Redraw();
    }
    curX_ = x;
    curY_ = y;
    PointerMoved(x, y);
    return 0;
}

intptr_t CDlgReport::OnLButtonUp(uintptr_t, intptr_t point) {
    const int x = GetXLParam(point);
    const int y = GetYLParam(point);
    curX_ = x;
    curY_ = y;
    PointerUp();
    if (drag_ && !panels_.empty()) {
        // The horizontal travel and the press time start a fling, and CheckRange gets the first
        // and last tiles' x.
        inertia_.Fling(pressX_, x, TickCount() - pressTime_);
        inertia_.CheckRange(panels_.front()->rect().x, panels_.back()->rect().x);
    }
    drag_ = false;
    pressX_ = x;
    pressY_ = y;
    int chosen = 0;
    // The first released tile with a nonzero day number is the choice; other releases fall through
    // to the menu bar and the link.
    for (auto& panel : panels_)
        if (panel->OnRelease(x, y) && chosen == 0) chosen = DayNumberOf(*panel);
    if (chosen > 0) {
        chosenDay = chosen;
        EndDialog(1);
        return 0;
    }
    if (menuBar_.OnRelease(x, y)) {
        // Soft key 1 runs the left action and 2 the right one, REMOVE OBSOLETE.
        if (menuBar_.releasedSoftKey() == 1)
            OnLeftSoftKey();
        else if (menuBar_.releasedSoftKey() == 2)
            OnRightSoftKey();
    }
    // The address opens only when the service has one, through the replaceable OpenAddress
    // function.
    if (hyperlink_->OnRelease(x, y) && !link_.address.empty()) OpenAddress()(link_.address);
    Redraw();
    StartTimer();
    return 0;
}

intptr_t CDlgReport::OnMouseWheel(uintptr_t wParam, intptr_t) {
    // A negative wheel delta acts as VK_LEFT, and any other as VK_RIGHT.
    const int delta = static_cast<int16_t>(HiWord(wParam));
    return OnKeyDown(delta < 0 ? VK_LEFT : VK_RIGHT, 0);
}

intptr_t CDlgReport::OnKeyDown(uint32_t key, intptr_t lParam) {
    if (key != VK_LEFT && key != VK_RIGHT) return CDlg::OnKeyDown(key, lParam);
    const float speed = static_cast<float>(Scaled(10, scale_));
    // Left gives a positive velocity of 10 scaled pixels and right a negative one; other keys keep
    // the base dialog's handling.
    inertia_.velocity = key == VK_LEFT ? speed : -speed;
    StartTimer();
    return 0;
}

void CDlgReport::Redraw() {
    backdrop_.DrawBackground();
    for (auto& panel : panels_) panel->Draw();
    header_.Draw();
    menuBar_.Draw();
    hyperlink_->Draw();
    // The arrows fade in while tiles lie beyond their edge, one step per frame.
    const bool moreLeft = !panels_.empty() && panels_.front()->rect().x < 0;
    const bool moreRight =
        !panels_.empty() && panels_.back()->rect().x + panels_.back()->rect().width > displayWidth_;
    // Each opacity moves by one per redraw and is clamped, so a full fade-in takes 255 redraws.
    leftOpacity_ = std::clamp(leftOpacity_ + (moreLeft ? 1 : -1), 0, 255);
    rightOpacity_ = std::clamp(rightOpacity_ + (moreRight ? 1 : -1), 0, 255);
    if (leftArrow_ && leftOpacity_ > 0)
        ::Draw(*leftArrow_, leftArrowX_, arrowY_, nullptr, leftOpacity_);
    if (rightArrow_ && rightOpacity_ > 0)
        ::Draw(*rightArrow_, rightArrowX_, arrowY_, nullptr, rightOpacity_);
    PresentToDialog();
}

void CDlgReport::OnTimer() {
    if (ControlPointer().pointerState != 0 || panels_.empty()) return;
    // While the row slides in, today's tile rather than the first comes to rest at the left.
    const CCtrlReportPanel& lead = pendingScroll_ && todayIndex_ >= 0
                                       ? *panels_[static_cast<size_t>(todayIndex_)]
                                       : *panels_.front();
    bool stop = false;
    MoveRow(inertia_.Step(lead.rect().x, panels_.back()->rect().x, &stop));
    Redraw();
    // Once motion stops, the today scroll is over; the timer keeps running while an arrow is still
    // fading.
    if (!stop) return;
    pendingScroll_ = false;
    if (!ArrowFading()) dialog_.StopTimer();
}

void CDlgReport::OnRightSoftKey() {
    // Nothing is removed when there are no tiles or today's tile is already first, since the
    // sorted row then holds no earlier date.
    if (panels_.empty() || todayIndex_ == 0) return;
    RemovePastDates(ForecastFilePath(), serviceName_, keyName_, context_.TheClock().LocalNow());
    BuildPanels();
    Redraw();
}
