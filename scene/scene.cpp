/*
 * Drives the weather scene: a grid of 7 days by 4 periods in back-buffer coordinates, scrolled so
 * that the displayed cell is on screen. Each PeriodRecord carries a shared ScenePeriodState, which
 * State creates on demand and LayoutAll fills with positions whenever size, skin, images or week
 * change. Animate is the per-frame entry: it updates the fade and renders, and if a slide is
 * pending it runs the blocking RunSlide loop and then RunArrival. Fades, panorama loading and moon
 * shading reuse the same back buffer, capture surface and host callbacks.
 */
#include "scene/scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/registry.h"
#include "graphics/blur.h"
#include "graphics/draw.h"
#include "graphics/fade.h"
#include "graphics/gfx_engine.h"
#include "graphics/image_cache.h"
#include "graphics/shade.h"
#include "platform/core/random.h"
#include "scene/cloud_motion.h"
#include "scene/moon_shading.h"
#include "scene/particle_opacity.h"
#include "scene/shading_level.h"
#include "skin/skin_values.h"

namespace {

// Milliseconds slept between frames of each blocking loop.
constexpr int kFrameSleep = 10;
constexpr const char* kDefaultPanorama = "Panoramas\\Panorama 0.jpg";

std::string BuiltInPanorama(int index) {
    return "Panoramas\\Panorama " + std::to_string(index) + ".jpg";
}

// Rows 1 and 2 show the sun; rows 0 and 3 show the moon.
bool IsSunKind(int kind) {
    return kind == 1 || kind == 2;
}

// Only cloud codes 2 to 4 have a picture; any other code, unknown included, makes StepClouds
// release the clouds.
const char* CloudImageName(int code) {
    switch (code) {
        case 2:
            return "Clouds\\clouds_light";
        case 3:
            return "Clouds\\clouds_strong";
        case 4:
            return "Clouds\\clouds_dull";
        default:
            return nullptr;
    }
}

// Example: f = 0.5 gives 128; the clamp covers f outside 0..1.
int AlphaOf(float f) {
    return std::clamp(static_cast<int>(255.0f * f + 0.5f), 0, 255);
}

// A Windows path with a drive or a leading backslash, or a path of this system.
bool IsAbsolutePanoramaPath(const std::string& path) {
    if (path.empty()) return false;
    // Checking index 2 catches drive forms such as "C:\..."; a relative "Panoramas\..." has a
    // letter there.
    return path[0] == '\\' || path[0] == '/' || (path.size() > 2 && path[2] == '\\');
}

}  // namespace

// A null host falls back to the built-in default host member, so host_ is never null.
CScene::CScene(CSceneHost* host) : host_(host != nullptr ? host : &defaultHost_) {}

void CScene::SetSkin(const SkinValues& skin) {
    coefficients_.lampOffsetHorz = skin.LampOffsetCoeffHorz;
    coefficients_.lampOffsetVert = skin.LampOffsetCoeffVert;
    coefficients_.cloudsVerticalOffset = skin.CloudsVerticalOffsetCoeff;
    // One default blur for each of the six built-in panoramas; SetPanorama picks one by index.
    for (int i = 0; i < 6; ++i) defaultBlur_[i] = PanoramaDefBlur(skin, i);
    LayoutAll();
}

void CScene::SetSceneSize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    rain_.SetSceneSize(width_, height_);
    snow_.SetSceneSize(width_, height_);
    // The scroll returns to the displayed cell's origin at the new size. The cached background no
    // longer fits, so it is dropped.
    scrollX_ = -day_ * width_;
    scrollY_ = -period_ * height_;
    backgroundSource_ = nullptr;
    LayoutAll();
    // The flare returns to its resting layout until JumpTo or the end of a slide places it for the
    // displayed cell.
    flare_.PlaceInitial(width_, height_);
}

void CScene::LoadImages() {
    CImageCache& cache = ImageCache();
    sun_ = cache.GetImage("sun");
    moon_ = cache.GetImage("moon");
    rain_.SetImages(cache.GetImage("Precipitation\\rainstripe.png"),
                    cache.GetImage("Precipitation\\raindrop_0.png"),
                    cache.GetImage("Precipitation\\raindrop_1.png"),
                    cache.GetImage("Precipitation\\raindrop_2.png"));
    snow_.SetImages(cache.GetImage("Precipitation\\snowflake_0.png"),
                    cache.GetImage("Precipitation\\snowflake_1.png"),
                    cache.GetImage("Precipitation\\snowflake_2.png"));
    // Missing flare images stay null; CLensFlare skips them.
    std::array<const CSurface*, CLensFlare::kElements> flare{};
    for (int i = 0; i < CLensFlare::kElements; ++i)
        flare[i] = cache.GetImage("lens_flare_" + std::to_string(i));
    flare_.SetImages(flare);
    flare_.PlaceInitial(width_, height_);
    LayoutAll();
}

void CScene::SetWeek(WeekRecords* days) {
    week_ = days;
    if (week_ == nullptr) return;
    // Every period gets a state, created if absent, and is reset, so shaded moons and cloud
    // pointers of earlier records are dropped.
    for (DayRecord& day : *week_)
        for (PeriodRecord& period : day.periods) ResetState(State(period));
    LayoutAll();
}

ScenePeriodState& CScene::State(PeriodRecord& period) {
    if (!period.scene) period.scene = std::make_shared<ScenePeriodState>();
    return *period.scene;
}

void CScene::ResetState(ScenePeriodState& s) {
    s.shadedMoon.reset();
    // The cloud images stay cached; a period displayed again fetches them by its new code.
    s.cloudA = nullptr;
    s.cloudB = nullptr;
    // The sun or moon starts at full strength; clouds and flare fade in from 0.
    s.celestialAlpha = 255;
    s.crossFade = 0;
    s.cloudsAlpha = 0;
    s.flareAlpha = 0;
}

void CScene::LayoutAll() {
    if (week_ == nullptr) return;
    for (int d = 0; d < kDays; ++d) {
        for (int p = 0; p < kPeriods; ++p) {
            ScenePeriodState& s = State((*week_)[d].periods[p]);
            // A missing sun or moon picture leaves the celestial position unset, because
            // LayoutPeriod skips it.
            s.celestial = IsSunKind(p) ? sun_ : moon_;
            const int w = s.celestial != nullptr ? s.celestial->Width() : 0;
            const int h = s.celestial != nullptr ? s.celestial->Height() : 0;
            LayoutPeriod(s.positions, d, p, width_, height_, s.celestial != nullptr, w, h,
                         coefficients_);
        }
    }
}

// --- Navigation ---

void CScene::JumpTo(int day, int period) {
    // Current and target are set together, so no slide is left pending; the values are clamped to
    // 0..6 and 0..3.
    day_ = targetDay_ = std::clamp(day, 0, kDays - 1);
    period_ = targetPeriod_ = std::clamp(period, 0, kPeriods - 1);
    scrollX_ = -day_ * width_;
    scrollY_ = -period_ * height_;
    slideH_ = slideV_ = false;
    fade_ = 1.0f;
    panelAlpha_ = 255;
    PlaceFlareForDisplayed();
}

void CScene::PlaceFlareForDisplayed() {
    if (week_ == nullptr) return;
    const ScenePeriodState& s = State((*week_)[day_].periods[period_]);
    // Grid positions plus scroll give the flare's screen origin.
    flare_.Place(s.positions.flareX + scrollX_, s.positions.flareY + scrollY_, width_, height_);
}

void CScene::SetTarget(int day, int period) {
    // Only sets the target; RunSlide moves towards it once SetPending has set a direction.
    targetDay_ = std::clamp(day, 0, kDays - 1);
    targetPeriod_ = std::clamp(period, 0, kPeriods - 1);
}

void CScene::SetPending(bool horizontal, bool vertical) {
    slideH_ = horizontal;
    slideV_ = vertical;
}

void CScene::SetScroll(int x, int y) {
    scrollX_ = x;
    scrollY_ = y;
}

// --- Frames ---

void CScene::UpdateFade() {
    // Drag mode 1 is treated like a horizontal slide and 2 like a vertical one.
    const int drag = host_->DragMode();
    float f = 1.0f;
    bool moving = false;
    if ((slideH_ || drag == 1) && width_ > 0) {
        // f falls with the distance from the displayed cell. Example: width 320, day 1, scrollX
        // -400 gives 1 - 80/320 = 0.75.
        f = 1.0f - std::abs(day_ * width_ + scrollX_) / static_cast<float>(width_);
        moving = true;
    } else if ((slideV_ || drag == 2) && height_ > 0) {
        f = 1.0f - std::abs(period_ * height_ + scrollY_) / static_cast<float>(height_);
        moving = true;
    }
    // A drag can reach further than one cell.
    fade_ = std::clamp(f, 0.0f, 1.0f);
    // The panels fade only while something moves; at rest they are opaque.
    panelAlpha_ = moving ? AlphaOf(fade_) : 255;
}

void CScene::Animate() {
    UpdateFade();
    RenderFrame(true);
    if (!slideH_ && !slideV_) {
        // The tick, which drives the clouds, stops while a press is tracked, so the clouds stand
        // still while the user holds.
        if (!host_->IsTrackingPress()) ++tick_;
        return;
    }
    RunSlide();
}

void CScene::RunSlide() {
    const int x0 = scrollX_;
    const int y0 = scrollY_;
    const uint32_t start = host_->Milliseconds();
    for (;;) {
        host_->Sleep(kFrameSleep);
        const uint32_t elapsed = host_->Milliseconds() - start;
        // q is capped at 1 so that the last frame lands exactly on the target.
        const double q = std::min<uint32_t>(elapsed, kSlideMilliseconds) /
                         static_cast<double>(kSlideMilliseconds);
        if (slideH_)
            scrollX_ = static_cast<int>(x0 - (x0 + static_cast<double>(width_) * targetDay_) * q);
        if (slideV_)
            scrollY_ =
                static_cast<int>(y0 - (y0 + static_cast<double>(height_) * targetPeriod_) * q);
        UpdateFade();
        RenderFrame(true);
        if (q >= 1.0) break;
    }
    // Arrival runs only when the cell changed; a slide back to the same cell just ends.
    if (targetDay_ != day_ || targetPeriod_ != period_) RunArrival();
    slideH_ = slideV_ = false;
    fade_ = 1.0f;
    panelAlpha_ = 255;
    // The flare was last placed during the slide, for the cell it left; at rest it stays put.
    PlaceFlareForDisplayed();
    ++tick_;
}

void CScene::RunArrival() {
    day_ = targetDay_;
    period_ = targetPeriod_;
    host_->OnDisplayedCellChanged(day_, period_);
    // The last slide frame is captured and redrawn on each arrival frame while the panels fade in
    // over kArrivalMilliseconds.
    Capture(capture_, false, nullptr);
    const uint32_t start = host_->Milliseconds();
    for (;;) {
        host_->Sleep(kFrameSleep);
        const uint32_t elapsed = host_->Milliseconds() - start;
        const float q = std::min<uint32_t>(elapsed, kArrivalMilliseconds) /
                        static_cast<float>(kArrivalMilliseconds);
        Draw(capture_, 0, 0, nullptr, 255);
        // fade_ rises from 0 to 1 here; RunSlide sets it back to exactly 1 afterwards.
        fade_ = q;
        panelAlpha_ = AlphaOf(q);
        host_->DrawPanels(panelAlpha_);
        host_->Present();
        if (q >= 1.0f) break;
    }
    capture_.Release();
    // Only the newly displayed cell gets a shaded moon; every other cell drops its own.
    ResetMoons();
    ShadeDisplayedMoon();
}

void CScene::RenderFrame(bool present) {
    // moving_ starts from slides, drags and fades, and the step methods can set it too; still_
    // then records whether this frame stood still.
    moving_ = slideH_ || slideV_ || host_->DragMode() != 0 || fade_ != 1.0f;
    DrawBackground();
    DrawScene(scrollX_, scrollY_, tick_);
    host_->DrawPanels(panelAlpha_);
    still_ = !moving_;
    if (present) host_->Present();
}

void CScene::DrawBackground() {
    CSurface& back = BackBuffer();
    const int level = ShadingLevel();
    if (panorama_ == nullptr || panorama_->IsIncomplete()) {
        ClearBackBuffer();
        Shade(nullptr, level);
        return;
    }
    // Example: a 960-wide panorama on a 320-wide scene has 640 spare. Day 1 (scrollX -320) gives
    // -106.67, which rounds to -107, and day 6 gives -640.
    const double shift =
        static_cast<double>(panorama_->Width() - width_) * scrollX_ / (6.0 * std::max(1, width_));
    // Rounded to the nearest pixel in both directions, so each day moves it by exactly a sixth
    // of its spare width.
    const int px = static_cast<int>(std::floor(shift + 0.5));
    // The cached frame is reused only for the same panorama, offset, shading level and buffer
    // size.
    const bool reusable = backgroundSource_ == panorama_ && backgroundX_ == px &&
                          backgroundLevel_ == level && background_.Width() == back.Width() &&
                          background_.Height() == back.Height() && !back.IsIncomplete();
    if (reusable) {
        // Copies whole rows of the stride, padding included, in one block.
        std::memcpy(back.Pixels(), background_.Pixels(),
                    sizeof(uint32_t) * static_cast<size_t>(back.Stride()) * back.Height());
        return;
    }
    // The buffer is cleared only when the panorama leaves part of the screen uncovered.
    if (px > 0 || px + panorama_->Width() < width_ || panorama_->Height() < height_)
        ClearBackBuffer();
    Draw(*panorama_, px, 0, nullptr, 255);
    Shade(nullptr, level);
    // Kept only at rest: during a slide every frame stands elsewhere.
    const bool atRest = !slideH_ && !slideV_ && host_->DragMode() == 0;
    if (!atRest || back.IsIncomplete()) {
        backgroundSource_ = nullptr;
        return;
    }
    // A size change or an incomplete cache rebuilds it with CopyTo; otherwise the cache is
    // overwritten in place.
    if (background_.Width() != back.Width() || background_.Height() != back.Height() ||
        background_.IsIncomplete()) {
        if (!back.CopyTo(background_)) {
            backgroundSource_ = nullptr;
            return;
        }
    } else {
        std::memcpy(background_.Pixels(), back.Pixels(),
                    sizeof(uint32_t) * static_cast<size_t>(back.Stride()) * back.Height());
    }
    backgroundSource_ = panorama_;
    backgroundX_ = px;
    backgroundLevel_ = level;
}

int CScene::ShadingLevel() const {
    return ::ShadingLevel(scrollX_, scrollY_, width_, height_, shading_, rotated_);
}

void CScene::DrawScene(int x, int y, uint32_t t) {
    if (week_ == nullptr) return;
    ResolveTarget(nullptr);
    for (int d = 0; d < kDays; ++d) {
        for (int p = 0; p < kPeriods; ++p) {
            PeriodRecord& period = (*week_)[d].periods[p];
            ScenePeriodState& s = State(period);
            // Cells other than the displayed one are reset, so their clouds and flare fade in
            // again when they are next displayed.
            if (d != day_ || p != period_) {
                s.celestialAlpha = 255;
                s.flareAlpha = 0;
                s.cloudsAlpha = 0;
            }
            if (period.valid)
                DrawCelestial(period, x, y);
            else
                host_->DrawNoData(d * width_ + x, p * height_ + y);
            // Each cell is drawn whole: the displayed period's weather goes over its own sun
            // and under the cells drawn after it.
            if (d == day_ && p == period_) {
                StepClouds(period, x, y, t);
                StepSunAndFlare(period, x, y);
                StepPrecipitation(period);
            }
        }
    }
}

void CScene::DrawCelestial(PeriodRecord& period, int x, int y) {
    ScenePeriodState& s = *period.scene;
    if (s.celestial == nullptr) return;
    const int cx = s.positions.celestialX + x;
    const int cy = s.positions.celestialY + y;
    if (!s.shadedMoon) {
        // Without a shaded moon, the plain picture is drawn at the cell's own alpha, which
        // StepSunAndFlare lowers under an overcast sky.
        Draw(*s.celestial, cx, cy, nullptr, s.celestialAlpha);
        return;
    }
    // The plain moon dissolves into the shaded one over 85 frames.
    if (s.celestialAlpha != 0) Draw(*s.celestial, cx, cy, nullptr, s.crossFade);
    Draw(*s.shadedMoon, cx, cy, nullptr, 255 - s.crossFade);
    if (s.crossFade != 0) moving_ = true;
    // The step is 3 per frame, stopping at 0: 255, 252, ..., 3, 0.
    s.crossFade = s.crossFade > 3 ? static_cast<uint8_t>(s.crossFade - 3) : 0;
}

void CScene::ReleaseClouds(ScenePeriodState& s) {
    // StepClouds sets both pointers to the same picture, so either one identifies it.
    CSurface* image = s.cloudA != nullptr ? s.cloudA : s.cloudB;
    s.cloudA = s.cloudB = nullptr;
    if (image == nullptr || week_ == nullptr) return;
    // Other periods may still show the same cached picture.
    for (DayRecord& day : *week_)
        for (PeriodRecord& period : day.periods)
            if (period.scene && (period.scene->cloudA == image || period.scene->cloudB == image))
                return;
    // The picture goes back to the cache only when no period still points at it.
    ImageCache().ReleaseImage(image);
}

void CScene::StepClouds(PeriodRecord& period, int x, int y, uint32_t t) {
    ScenePeriodState& s = State(period);
    // An invalid period counts as code 0, which has no clouds.
    const char* name = CloudImageName(period.valid ? period.values.clouds : 0);
    if (name == nullptr) {
        ReleaseClouds(s);
        return;
    }
    if (s.cloudA == nullptr || s.cloudB == nullptr) {
        // Both copies are one picture, drawn at two x positions.
        s.cloudA = s.cloudB = ImageCache().GetImage(name);
        if (s.cloudA == nullptr) return;
        // Light or strong clouds set the sun back to full alpha when their picture is fetched.
        if (period.values.clouds == 2 || period.values.clouds == 3) s.celestialAlpha = 255;
    }
    // Clouds fade in by one step per frame, and only at rest: 255 frames from 0.
    if (fade_ == 1.0f && s.cloudsAlpha < 255) ++s.cloudsAlpha;
    const CloudPositions pos = ComputeCloudPositions(s.cloudA->Width(), width_, t, day_, x);
    if (!pos.valid) return;
    s.cloudAX = pos.xA;
    s.cloudBX = pos.xB;
    const int opacity = FadedOpacity(s.cloudsAlpha, fade_);
    // The clouds drift a pixel a tick.
    moving_ = true;
    ResolveTarget(nullptr);
    DrawFaded(*s.cloudA, s.cloudAX, s.positions.cloudsTop + y, opacity);
    DrawFaded(*s.cloudA, s.cloudBX, s.positions.cloudsTop + y, opacity);
}

void CScene::StepSunAndFlare(PeriodRecord& period, int x, int y) {
    ScenePeriodState& s = State(period);
    // Only valid sun rows of the displayed period get the overcast fade and the flare.
    if (!period.valid || !IsSunKind(period_)) return;
    const bool atRest = fade_ == 1.0f;
    const int clouds = period.values.clouds;
    // The sun fades away under an overcast sky.
    if (clouds == 4) {
        // At rest the sun loses one alpha step per frame under code 4 and is gone after 255
        // frames.
        if (atRest && s.celestialAlpha > 0) {
            --s.celestialAlpha;
            moving_ = true;
        }
        return;
    }
    // A flareMax_ of 0 or less turns the flare off.
    if (flareMax_ <= 0) return;
    if (atRest && s.flareAlpha < flareMax_) ++s.flareAlpha;
    if (s.flareAlpha < flareMax_) moving_ = true;
    // During motion the flare follows the scroll; at rest it keeps the place set by
    // PlaceFlareForDisplayed.
    if (!atRest) flare_.Place(s.positions.flareX + x, s.positions.flareY + y, width_, height_);
    flare_.Draw(s.flareAlpha, fade_);
}

void CScene::StepPrecipitation(const PeriodRecord& period) {
    // Each system follows the displayed period: started at its strength, stopped without it.
    const int code = period.valid ? period.values.precipitation : 0;
    // Precipitation codes 2 and 3 give rain intensities 1 and 2; codes 4 and 5 give snow
    // intensities 1 and 2.
    const int rain = code == 2 ? 1 : code == 3 ? 2 : 0;
    // A restart happens only on a change, because RainStart clears every slot.
    if (rain_.Intensity() != rain) {
        if (rain != 0)
            rain_.RainStart(rain);
        else
            rain_.Stop();
    }
    if (rain != 0) rain_.RainStep(fade_);
    const bool storm = code >= 2 && period.values.stormRain != 0;
    // Rand() < 511 is true on about one frame in 64, given the generator's 0..32767 range.
    if (storm && Rand() < 511) Lighten(nullptr, 64);
    const int snow = code == 4 ? 1 : code == 5 ? 2 : 0;
    if (snow_.Intensity() != snow) {
        if (snow != 0)
            snow_.SnowStart(snow);
        else
            snow_.Stop();
    }
    if (snow != 0) snow_.SnowStep(fade_);
    if (rain != 0 || snow != 0 || storm) moving_ = true;
}

// --- Fades ---

void CScene::FadeToBlack() {
    RunFade(true);
}

void CScene::FadeFromBlack() {
    RunFade(false);
}

void CScene::RunFade(bool toBlack) {
    // The current back buffer is captured and redrawn, shaded, on each frame for
    // kFadeMilliseconds.
    Capture(capture_, false, nullptr);
    const uint32_t start = host_->Milliseconds();
    for (;;) {
        host_->Sleep(kFrameSleep);
        const uint32_t elapsed = host_->Milliseconds() - start;
        const float q =
            std::min<uint32_t>(elapsed, kFadeMilliseconds) / static_cast<float>(kFadeMilliseconds);
        Draw(capture_, 0, 0, nullptr, 255);
        const int level = static_cast<int>(q * 255 + 0.5f);
        // The shade level rises from 0 to 255 when fading to black and falls from 255 to 0
        // otherwise.
        Shade(nullptr, toBlack ? level : 255 - level);
        host_->Present();
        if (q >= 1.0f) break;
    }
    capture_.Release();
}

// --- Panorama ---

std::string CScene::PanoramaKey() const {
    // With no location key, the settings go under the product key.
    return locationKey_.empty() ? std::string(kProductKey) : locationKey_;
}

void CScene::SetPanorama(int index) {
    // Only built-in indices 0..5 are accepted.
    if (index < 0 || index > 5) return;
    // The path is stored first because LoadPanorama reads it back from the settings.
    RegWriteString(HKEY_CURRENT_USER, PanoramaKey(), "PanoramaPath", BuiltInPanorama(index));
    LoadPanorama(defaultBlur_[index]);
}

void CScene::LoadPanorama(int blur) {
    host_->SetBusyCursor(true);
    blur = std::clamp(blur, 0, 255);
    const std::string key = PanoramaKey();
    // The clamped blur is stored before loading, even if the load then fails.
    RegWriteDword(HKEY_CURRENT_USER, key, "PanoramaBlur", static_cast<uint32_t>(blur));
    CImageCache& cache = ImageCache();
    // The old panorama is released, and the cached background is dropped because it shows the old
    // picture.
    if (panorama_ != nullptr) cache.ReleaseImage(panorama_);
    panorama_ = nullptr;
    backgroundSource_ = nullptr;
    std::string path;
    if (!RegReadString(HKEY_CURRENT_USER, key, "PanoramaPath", &path)) path = kDefaultPanorama;
    if (width_ > 0 && height_ > 0) {
        // The panorama loads at three scene widths by the scene height. With no scene size nothing
        // loads, but the path and index are still recorded.
        panorama_ = IsAbsolutePanoramaPath(path) ? cache.GetImageFile(path, 3 * width_, height_)
                                                 : cache.GetImage(path, 3 * width_, height_);
    }
    panoramaPath_ = path;
    panoramaIndex_ = kOtherPanorama;
    // A path that matches no built-in name keeps kOtherPanorama.
    for (int i = 0; i < 6; ++i)
        if (path == BuiltInPanorama(i)) panoramaIndex_ = i;
    // The blur is applied to the cached image itself.
    if (panorama_ != nullptr && blur > 0) Blur(panorama_, blur);
    host_->SetBusyCursor(false);
}

uint32_t CScene::MeasurePerfIndex(bool forced) {
    uint32_t stored = 0;
    // The stored value is returned unless a new measurement is forced.
    if (!forced && RegReadDword(HKEY_CURRENT_USER, kProductKey, "PerfIndex", &stored))
        return stored;
    uint32_t count = 0;
    const uint32_t start = host_->Milliseconds();
    // Counts full-screen ShadeRect calls, each followed by a 10 ms sleep, within one second, so
    // the count stays at about 100 or below.
    while (host_->Milliseconds() - start < 1000) {
        ShadeRect(0, 0, width_, height_, nullptr, 255);
        host_->Sleep(kFrameSleep);
        ++count;
    }
    RegWriteDword(HKEY_CURRENT_USER, kProductKey, "PerfIndex", count);
    return count;
}

// --- Moon ---

void CScene::ResetMoons() {
    if (week_ == nullptr) return;
    for (DayRecord& day : *week_)
        for (PeriodRecord& period : day.periods) State(period).shadedMoon.reset();
}

void CScene::ShadeDisplayedMoon() {
    if (week_ == nullptr) return;
    DayRecord& day = (*week_)[day_];
    ShadeMoon(day.periods[period_], day.moonPercentage);
}

void CScene::ShadeMoon(PeriodRecord& period, int m) {
    // Sun rows never get a shaded moon.
    if (IsSunKind(period.kind)) return;
    ScenePeriodState& s = State(period);
    s.shadedMoon.reset();
    if (s.celestial == nullptr) return;
    s.shadedMoon = MakeShadedMoon(*s.celestial, m, moonShading_);
    // crossFade 255 starts with the plain moon fully drawn; DrawCelestial then dissolves it into
    // the shaded copy. A null result leaves the plain moon.
    if (s.shadedMoon) s.crossFade = 255;
}
