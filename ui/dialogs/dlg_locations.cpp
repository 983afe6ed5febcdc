/*
 * Builds a column of panels, one per city subkey under kLocationsKey plus a final "Add city..."
 * panel, and runs it as a modal touch dialog that writes the chosen city to LocationName or
 * deletes a city's subkey. The constructor creates the panels and calls Layout, which stacks them
 * upward from the main bar and sets the scroll range in inertia_ and the indicator. Drags move the
 * panels directly. A release hands a fling to inertia_, which a timer steps until it reports a
 * stop. Taps go through each panel's OnPress/OnRelease, and result_ records what the dialog ended
 * with.
 */
#include "ui/dialogs/dlg_locations.h"

#include <algorithm>

#include "common/error_stage.h"
#include "common/registry.h"
#include "graphics/gfx_engine.h"
#include "graphics/image_cache.h"
#include "platform/core/clock.h"
#include "platform/gui/messages.h"
#include "platform/gui/window.h"
#include "skin/language.h"
#include "skin/skin_selection.h"
#include "ui/controls/label_font.h"
#include "ui/controls/pointer_state.h"
#include "ui/dialogs/dialog_math.h"

using platform::DT_BOTTOM;
using platform::DT_CENTER;
using platform::DT_SINGLELINE;
using platform::DT_VCENTER;

namespace {

// Passed to inertia_.Fling in OnLButtonUp, after the vertical travel and the press duration.
constexpr float kFlingFactor = 25.0f;

// Run sets this for the length of DoModal and then restores whatever ran before, so a nested run
// gives the outer dialog back.
CDlgLocations* g_running = nullptr;

// Copies text with name in place of each '%'; e.g. "Delete %?" with "Paris" becomes "Delete
// Paris?". Text without '%' comes back unchanged.
std::string WithName(const std::string& text, const std::string& name) {
    std::string out;
    for (char c : text) {
        if (c == '%')
            out += name;
        else
            out += c;
    }
    return out;
}

}  // namespace

// --- CLocationPanel ---

CDlgLocations::CLocationPanel::CLocationPanel(int panelIndex, const std::string& key, bool current,
                                              int width, float scale)
    : index(panelIndex), key_(key), current_(current ? 1 : 0), isAdd_(key.empty()), scale_(scale) {
    // The caption is the subkey's LocationAlias value when it can be read, else the key itself;
    // the add panel keeps the localized "Add city..." string. The x is half of margin plus shadow,
    // e.g. 20 and 4 give 12, and y stays 0 until Layout places the panel.
    const SkinValues& skin = GetSkinValues();
    caption_ = GetString("addLocation", "Add city...");
    if (!isAdd_) {
        std::string alias;
        caption_ = RegReadString(HKEY_CURRENT_USER, kLocationsKey + key_, "LocationAlias", &alias)
                       ? alias
                       : key_;
    }
    shown_ = caption_;
    const int margin = Scaled(20, scale_);
    ControlDesc desc;
    desc.rect = MakeArea(RoundHalf((margin + skin.BkgndPanelShadowDistance) / 2.0), 0,
                         width - margin, skin.LocationPanelsHeight);
    Init(desc);
    SetFrame(current_ != 0);
    if (!isAdd_) {
        delete_ = std::make_unique<CCtrlDelete>();
        ControlDesc d;
        d.parent = this;
        d.image = "icon_x";
        // The cross sits 10 scaled pixels in from the right edge, centred in the height above the
        // shadow; without the icon_x image its rect keeps its default.
        if (CSurface* icon = ImageCache().GetImage("icon_x")) {
            d.rect = MakeArea(
                rect_.width - Scaled(10, scale_) - icon->Width(),
                RoundHalf((rect_.height - skin.BkgndPanelShadowDistance - icon->Height()) / 2.0),
                icon->Width(), icon->Height());
        }
        delete_->Init(d);
    }
    Compose(nullptr);
}

// The current city gets the light frame. The corner sizes are clamped to 0..255 to fit the uint8_t
// fields, e.g. 300 becomes 255 and -2 becomes 0.
void CDlgLocations::CLocationPanel::SetFrame(bool light) {
    const SkinValues& skin = GetSkinValues();
    frameImage_ = ImageCache().GetImage(light ? "bkgnd_panel_light" : "bkgnd_panel");
    frameCornerWidth_ = static_cast<uint8_t>(std::clamp(skin.BkgndPanelMarginDX, 0, 255));
    frameCornerHeight_ = static_cast<uint8_t>(std::clamp(skin.BkgndPanelMarginDY, 0, 255));
    if (!surface_) RecreateSurface(true);
}

// Writing LocationName is the selection itself; the add panel stores an empty name and is not
// marked current. recompose redraws with the light frame, which DeleteAnimated asks for because
// the heir stays on screen; OnLButtonUp passes false because the dialog ends at once.
void CDlgLocations::CLocationPanel::Select(bool recompose) {
    if (isAdd_) {
        RegWriteString(HKEY_CURRENT_USER, kProductKey, "LocationName", "");
        return;
    }
    current_ = 1;
    if (recompose) {
        SetFrame(true);
        Compose(nullptr);
    }
    RegWriteString(HKEY_CURRENT_USER, kProductKey, "LocationName", key_);
}

bool CDlgLocations::CLocationPanel::Delete() {
    if (isAdd_) return false;
    return RegDeleteSubkey(HKEY_CURRENT_USER, kLocationsKey + key_);
}

void CDlgLocations::CLocationPanel::SetArmed(bool armed) {
    armed_ = armed;
    shown_ = armed ? WithName(GetString("deleteLocationAsk", "Delete %?"), caption_) : caption_;
    Compose(nullptr);
}

// Clearing armed_ means the next tap on the cross asks again rather than retrying.
void CDlgLocations::CLocationPanel::ShowDeleteFailed() {
    armed_ = false;
    shown_ = WithName(GetString("deleteLocationFailed", "Could not delete %"), caption_);
    Compose(nullptr);
}

void CDlgLocations::CLocationPanel::Compose(CSurface* target) {
    CControl::Compose(target);
    if (!surface_) return;
    EnsureMask();
    const SkinValues& skin = GetSkinValues();
    const int margin = Scaled(10, scale_);
    DrawLabel(*surface_, shown_,
              GdiRect{margin, 0, rect_.width - margin - 1,
                      rect_.height - skin.BkgndPanelShadowDistance - 1},
              BoldLabelFont(scale_), DT_SINGLELINE | DT_VCENTER | DT_BOTTOM | DT_CENTER, skin);
}

// --- CDlgLocations ---

CDlgLocations::CDlgLocations() : DialogCore(false) {
    SetErrorStage("ERROR_DLG_FAILED_LOCATIONS", "");
    barHeight_ = GetSkinValues().MainMenuBarHeight;
    // Nothing of the dialog, its fades included, is drawn over the main bar.
    previousClip_ = SetClip(GfxRect{0, 0, displayWidth_ - 1, displayHeight_ - barHeight_ - 1});
    backdrop_.Open(false);
    inertia_ = Inertia{};

    // Without a current city every city is still listed; none is marked.
    std::string current;
    // The return value is ignored: after a failed read current stays empty, and since empty keys
    // are skipped below, no city matches it.
    RegReadString(HKEY_CURRENT_USER, kProductKey, "LocationName", &current);
    std::vector<std::string> keys;
    RegEnumSubkeys(HKEY_CURRENT_USER, kLocationsKey, &keys);
    for (const std::string& key : keys) {
        if (key.empty()) continue;
        panels_.push_back(std::make_unique<CLocationPanel>(static_cast<int>(panels_.size()), key,
                                                           key == current, displayWidth_, scale_));
    }
    // The add panel always comes last and is never erased, since it has no cross and its Delete
    // returns false; panels_ is therefore never empty, which the front() and back() calls rely on.
    panels_.push_back(std::make_unique<CLocationPanel>(static_cast<int>(panels_.size()), "", false,
                                                       displayWidth_, scale_));
    Layout();
}

CDlgLocations::~CDlgLocations() {
    panels_.clear();
    SetClip(previousClip_);
}

CDlgLocations* CDlgLocations::Running() {
    return g_running;
}

int CDlgLocations::Run() {
    CDlgLocations* outer = g_running;
    g_running = this;
    DoModal();
    g_running = outer;
    return result_;
}

// Panel i lies count - i panel heights above the bar; e.g. display 480, bar 40, height 80 and 3
// panels give y = 200, 280, 360, the last ending at 440. With more panels than fit, the first y is
// negative. These rest positions become the scroll range, and indices are renumbered after a
// deletion.
void CDlgLocations::Layout() {
    const int count = static_cast<int>(panels_.size());
    const int height = GetSkinValues().LocationPanelsHeight;
    for (int i = 0; i < count; ++i) {
        Area r = panels_[static_cast<size_t>(i)]->rect();
        r.y = displayHeight_ - height * (count - i) - barHeight_;
        panels_[static_cast<size_t>(i)]->SetRect(r);
        panels_[static_cast<size_t>(i)]->index = i;
    }
    inertia_.contentTop = panels_.front()->rect().y;
    inertia_.contentBottom = panels_.back()->rect().y;
    const int inset = Scaled(3, scale_);
    indicator_ = ScrollIndicator{};
    indicator_.cap = Scaled(1, scale_);
    indicator_.origin = 0;
    indicator_.visibleLength = displayHeight_ - barHeight_;
    indicator_.contentLength = height * count;
    indicator_.shown = indicator_.contentLength > indicator_.visibleLength;
    indicator_.track.x = displayWidth_ - Scaled(6, scale_);
    indicator_.track.y = inset;
    indicator_.track.width = inset;
    indicator_.track.height = displayHeight_ - Scaled(6, scale_) - barHeight_;
    // The thumb is the visible share of the track, e.g. visible 440 over content 880 gives half
    // the track height.
    if (indicator_.contentLength > 0)
        indicator_.thumbLength = RoundHalf(static_cast<double>(indicator_.visibleLength) *
                                           indicator_.track.height / indicator_.contentLength);
    indicator_.Update(panels_.front()->rect().y);
}

intptr_t CDlgLocations::OnInitDialog(platform::Window* window) {
    InitWindow(window);
    inertia_.bounce = true;
    StartTimer();
    Redraw();
    return 1;
}

void CDlgLocations::Redraw() {
    backdrop_.DrawBackground();
    for (const auto& panel : panels_) panel->Draw();
    indicator_.Update(panels_.front()->rect().y);
    indicator_.Draw(displayWidth_);
    PresentToDialog();
}

void CDlgLocations::StartTimer() {
    dialog_.StartTimer([this] { OnTimer(); });
}

void CDlgLocations::OnTimer() {
    // While a finger is down, OnMouseMove moves the panels itself, so the timer tick does nothing.
    if (ControlPointer().pointerState != 0) return;
    bool stop = false;
    // Step gets the top and bottom panels' y, returns this tick's distance and sets stop when the
    // motion is over.
    MovePanels(inertia_.Step(panels_.front()->rect().y, panels_.back()->rect().y, &stop));
    Redraw();
    if (stop) dialog_.StopTimer();
}

void CDlgLocations::MovePanels(int dy) {
    if (dy == 0) return;
    for (const auto& panel : panels_) {
        Area r = panel->rect();
        r.y += dy;
        panel->SetRect(r);
    }
}

intptr_t CDlgLocations::OnLButtonDown(uintptr_t, intptr_t point) {
    dialog_.StopTimer();
    const int x = GetXLParam(point);
    const int y = GetYLParam(point);
    PointerDown(x, y);
    pressX_ = curX_ = x;
    pressY_ = curY_ = y;
    // Presses over the main bar reach no panel; above it, the first panel that takes the press
    // ends the search.
    if (y < displayHeight_ - barHeight_ - 1) {
        for (const auto& panel : panels_)
            if (panel->OnPress(x, y)) break;
    }
    inertia_.contentTop = std::max(inertia_.contentTop, 0);
    Redraw();
    pressTime_ = TickCount();
    return 0;
}

intptr_t CDlgLocations::OnMouseMove(uintptr_t, intptr_t point) {
    // The panels follow the change in y since the last event, e.g. from 300 to 290 they rise 10
    // pixels.
    if (ControlPointer().pointerState == 0) return 0;
    const int x = GetXLParam(point);
    const int y = GetYLParam(point);
    MovePanels(y - curY_);
    curX_ = x;
    curY_ = y;
    Redraw();
    PointerMoved(x, y);
    return 0;
}

intptr_t CDlgLocations::OnLButtonUp(uintptr_t, intptr_t point) {
    const int x = GetXLParam(point);
    const int y = GetYLParam(point);
    const int threshold = ControlPointer().dragThreshold;
    // With pointer state 1 and at most dragThreshold travel on each axis, e.g. threshold 5, press
    // (100,200), release (103,198), the dialog ends with result_ as it stands, before any panel is
    // asked.
    if (ControlPointer().pointerState == 1 && std::abs(x - pressX_) <= threshold &&
        std::abs(y - pressY_) <= threshold) {
        PointerUp();
        DisarmAll(nullptr);
        EndDialog(result_);
        return 0;
    }
    PointerUp();
    inertia_.Fling(pressY_, y, TickCount() - pressTime_, kFlingFactor);
    pressX_ = x;
    pressY_ = y;
    const CLocationPanel* tapped = nullptr;
    for (size_t i = 0; i < panels_.size(); ++i) {
        CLocationPanel& panel = *panels_[i];
        // Only the first panel whose release hits counts. releasedChild 1 on a panel with a cross
        // means the cross was hit, which arms or deletes and keeps the dialog open.
        if (!panel.OnRelease(x, y)) continue;
        tapped = &panel;
        if (panel.deleteButton() && panel.releasedChild() == 1) {
            OnDeleteTap(i);
            break;
        }
        DisarmAll(nullptr);
        if (panel.isAdd()) {
            result_ = kAdd;
        } else {
            result_ = kSelected;
            panel.Select(false);
        }
        EndDialog(result_);
        return 0;
    }
    // Any tap but the one on an armed cross disarms it.
    if (!tapped) DisarmAll(nullptr);
    if (!panels_.empty()) {
        // A bounce is needed when the stack was pulled past its range: the first panel below
        // contentTop or the last above contentBottom.
        inertia_.bounce = panels_.front()->rect().y > inertia_.contentTop ||
                          panels_.back()->rect().y < inertia_.contentBottom;
    }
    Redraw();
    StartTimer();
    return 0;
}

void CDlgLocations::DisarmAll(const CLocationPanel* except) {
    for (const auto& panel : panels_)
        if (panel.get() != except && panel->armed()) panel->SetArmed(false);
}

void CDlgLocations::OnDeleteTap(size_t index) {
    CLocationPanel& panel = *panels_[index];
    DisarmAll(&panel);
    // The first tap on a cross arms it; a second tap on the same, still armed cross deletes.
    if (!panel.armed()) {
        panel.SetArmed(true);
        return;
    }
    DeleteAnimated(index);
}

void CDlgLocations::DeleteAnimated(size_t index) {
    CLocationPanel& panel = *panels_[index];
    // The panel goes only when its key is really gone.
    if (!panel.Delete()) {
        panel.ShowDeleteFailed();
        return;
    }
    deleted_ = true;
    result_ = kDeleted;
    // The fade runs height / 3 steps, each moving every panel above down 3 pixels to close the
    // gap. For example, height 80 gives 26 steps and 78 pixels, and at k = 25 the opacity is 10.
    const int steps = panel.rect().height / 3;
    for (int k = 0; k < steps; ++k) {
        for (size_t i = 0; i < index; ++i) {
            Area r = panels_[i]->rect();
            r.y += 3;
            panels_[i]->SetRect(r);
        }
        panel.setOpacity(static_cast<int>(255.0 - k * 255.0 / steps + 0.5));
        Redraw();
        platform::AnimationSleep(10);
    }
    if (panel.current()) {
        // The first city hands over to the next panel, any other to the one before it.
        const size_t heir = index == 0 ? 1 : index - 1;
        // If the heir is the add panel, as when the only city is deleted, its Select stores an
        // empty LocationName.
        if (heir < panels_.size()) panels_[heir]->Select(true);
    }
    // The panel is erased only after its last use, since erasing destroys it; Layout then restacks
    // the rest and resets the range.
    panels_.erase(panels_.begin() + static_cast<std::ptrdiff_t>(index));
    Layout();
    Redraw();
}

intptr_t CDlgLocations::OnMouseWheel(uintptr_t wParam, intptr_t) {
    // The signed high word of wParam is the wheel delta; a negative one scrolls as VK_DOWN, any
    // other as VK_UP.
    const int delta = static_cast<int16_t>(HiWord(wParam));
    return OnKeyDown(delta < 0 ? VK_DOWN : VK_UP, 0);
}

intptr_t CDlgLocations::OnKeyDown(uint32_t key, intptr_t) {
    // Up and down give the stack a velocity of 10 scaled pixels, signed by the key, and the timer
    // runs it out; other keys are ignored.
    if (key == VK_UP || key == VK_DOWN) {
        inertia_.contentTop = std::max(inertia_.contentTop, 0);
        const float step = static_cast<float>(Scaled(10, scale_));
        inertia_.velocity = key == VK_UP ? step : -step;
        StartTimer();
    }
    return 0;
}
