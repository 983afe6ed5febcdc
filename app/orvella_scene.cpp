// The main window and its scene: the scene's set-up, the location switch, loading and showing a
// forecast, the reload that the updater asks for, and what the scene asks of its host window.
#include <algorithm>

#include "app/orvella.h"
#include "app/settings.h"
#include "app/update_weather.h"
#include "common/registry.h"
#include "forecast/forecast_model.h"
#include "forecast/period_scheme.h"
#include "graphics/gfx_engine.h"
#include "graphics/image_cache.h"
#include "platform/core/clock.h"
#include "skin/skin_selection.h"

namespace {

// Blur indexes of the panorama menu: 0 %, 25 %, 50 %, 75 %, 100 %.
constexpr uint32_t kLastBlurIndex = 4;

}  // namespace

void COrvella::SetUpScene() {
    // Scene images come from the selected skin, with the default skin behind it.
    const SkinFolders& folders = GetSkinFolders();
    if (!folders.defaultFolder.empty()) ImageCache().SetDefaultSkinFolder(folders.defaultFolder);
    if (!folders.currentFolder.empty()) ImageCache().SetCurrentSkinFolder(folders.currentFolder);
    scene_.SetSkin(GetSkinValues());
    scene_.SetSceneSize(pageWidth_, pageHeight_);
    scene_.LoadImages();
    scene_.SetShadingStrength(shading_);
}

bool COrvella::SwitchLocation() {
    if (!locations_.SelectCurrent()) return false;
    LocationRecord* current = locations_.Current();
    if (current == nullptr) return false;
    FadeOut();
    periodScheme_ = UsesRotatedPeriods(current->providerName);
    current->rotatedPeriods = periodScheme_;
    scene_.SetRotatedPeriods(periodScheme_);
    // Panorama and shading live in the city's key; the product key's while no city is chosen.
    scene_.SetLocationKey(current->noCity ? std::string() : current->keyPath);
    LoadCurrentForecast();
    ApplyLocationPicture();
    ShowLoadedForecast(true);
    scene_.RenderFrame(false);
    FadeIn();
    return true;
}

void COrvella::ApplyLocationPicture() {
    const LocationRecord* current = locations_.Current();
    if (current == nullptr) return;
    const std::string& key = current->keyPath;
    uint32_t blur = 0;
    if (RegReadDword(HKEY_CURRENT_USER, key, "PanoramaBlur", &blur)) {
        // A value beyond the menu's choices would cost seconds of blurring.
        blurIndex_ = static_cast<int>(std::min(blur, kLastBlurIndex));
        scene_.LoadPanorama(blurIndex_);
    } else {
        // The Panorama 1 command: the first built-in picture with the skin's blur for it.
        scene_.SetPanorama(0);
        if (RegReadDword(HKEY_CURRENT_USER, key, "PanoramaBlur", &blur))
            blurIndex_ = static_cast<int>(std::min(blur, kLastBlurIndex));
    }
    panoramaMenuPosition_ = static_cast<uint8_t>(scene_.PanoramaIndex());
    uint32_t shading = 0;
    if (RegReadDword(HKEY_CURRENT_USER, key, "Shading", &shading))
        shading_ = ShadingFromIndex(shading, shading_);
    else
        RegWriteDword(HKEY_CURRENT_USER, key, "Shading", ShadingToIndex(shading_));
    scene_.SetShadingStrength(shading_);
}

void COrvella::LoadCurrentForecast() {
    LocationRecord* current = locations_.Current();
    if (current == nullptr) return;
    SetBusyCursor(true);
    LoadForecast(*current, SystemClock(), siUnits_);
    SetBusyCursor(false);
}

void COrvella::ShowLoadedForecast(bool fromStart) {
    LocationRecord* current = locations_.Current();
    scene_.SetWeek(current != nullptr ? &current->days : nullptr);
    if (fromStart) {
        const SystemTime now = SystemClock().LocalNow();
        const StartPosition start = FindStartPosition(periodScheme_, now.hour, weatherIn6Hours_);
        scene_.JumpTo(start.day, start.period);
    } else {
        scene_.JumpTo(scene_.Day(), scene_.Period());
    }
    nav_.SetPageSize(pageWidth_, pageHeight_);
    nav_.JumpTo(scene_.Day(), scene_.Period());
    scene_.SetMoonShading(moonShading_);
    scene_.SetLensFlareMax(lensFlareAlpha_);
    scene_.ResetMoons();
    scene_.ShadeDisplayedMoon();
    ShowPanels(nav_.day(), nav_.period());
}

void COrvella::ReloadForecast() {
    const bool shown = window_ && window_->parent() == frame_.get();
    if (shown) FadeOut();
    ::ReloadForecast(locations_, siUnits_, [this] { ShowLoadedForecast(false); });
    if (shown) {
        scene_.RenderFrame(false);
        FadeIn();
    }
    // The new-version check after a reload (CheckForUpdates) joins here once it exists.
}

void COrvella::FadeOut() {
    if (!IsFrameShown() || screenshotMode_) return;
    platform::DispatchHold hold;
    scene_.FadeToBlack();
}

void COrvella::FadeIn() {
    if (!IsFrameShown() || screenshotMode_) return;
    platform::DispatchHold hold;
    scene_.FadeFromBlack();
}

// --- The scene's host ---

void COrvella::DrawPanels(int alpha) {
    if (panels_) panels_->Draw(alpha);
}

void COrvella::DrawNoData(int x, int y) {
    if (panels_) panels_->DrawNoData(x, y);
}

void COrvella::OnDisplayedCellChanged(int day, int period) {
    // The slide has ended on a new cell: the panels tell about it as they fade back in.
    ShowPanels(day, period);
}

void COrvella::Present() {
    ::Present();
}

void COrvella::Sleep(int milliseconds) {
    // Paints and window moves go on; input and timers wait for the animation's end.
    platform::AnimationSleep(static_cast<uint32_t>(std::max(0, milliseconds)));
}

bool COrvella::IsTrackingPress() {
    return nav_.buttonDown();
}

int COrvella::DragMode() {
    const int mode = nav_.dragMode();
    return mode == kDragHorizontal || mode == kDragVertical ? mode : kDragNone;
}

void COrvella::SetBusyCursor(bool busy) {
    if (screenshotMode_) return;
    platform::SetAppCursor(busy ? platform::CursorShape::Wait : platform::CursorShape::Arrow);
}
