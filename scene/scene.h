#pragma once
// The animated weather scene of the main window: a grid of 7 days by 4 periods, each cell one
// screen of panorama, sun or moon, clouds, lens flare, rain, lightning and snow, composed into
// the back buffer on every frame tick. The view slides between cells when the user changes day
// or period. User-interface thread only.
#include <cstdint>
#include <string>

#include "forecast/day_record.h"
#include "graphics/surface.h"
#include "scene/lens_flare.h"
#include "scene/period_layout.h"
#include "scene/rain_system.h"
#include "scene/scene_host.h"
#include "scene/scene_period_state.h"
#include "scene/snow_system.h"

struct SkinValues;

class CScene {
  public:
    static constexpr int kDays = 7;
    static constexpr int kPeriods = 4;
    static constexpr int kSlideMilliseconds = 400;
    static constexpr int kArrivalMilliseconds = 200;
    static constexpr int kFadeMilliseconds = 200;
    static constexpr int kOtherPanorama = 255;

    // host may be null: the default host presents the back buffer and sleeps for real.
    explicit CScene(CSceneHost* host = nullptr);
    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;

    // --- Set-up ---
    // The skin's scene coefficients and default panorama blurs.
    void SetSkin(const SkinValues& skin);
    // The client size: relays every period, scroll to the displayed cell, places the lens flare
    // afresh. The graphics engine must already have the new size.
    void SetSceneSize(int width, int height);
    // Fetches the sprites of rain and snow, the lens flare, the sun and the moon from the image
    // cache (at start-up and after a skin change).
    void LoadImages();
    // The week the scene shows (the current location's days); null shows the panorama only.
    // Every period's scene state is reset and laid out; the records must outlive their use here.
    void SetWeek(WeekRecords* days);
    // Periods falling at other hours ("GisMeteo", "GisMeteo_WAP", "MeteoNova").
    void SetRotatedPeriods(bool rotated) { rotated_ = rotated; }
    // Time-of-day darkening strength: 0, 0.25, 0.5, 0.8 or 1.
    void SetShadingStrength(float strength) { shading_ = strength; }
    float ShadingStrength() const { return shading_; }
    // Moon shadow strength 0..1 and the lens flare's maximum alpha (0, 128, 255).
    void SetMoonShading(float strength) { moonShading_ = strength; }
    void SetLensFlareMax(int alpha) { flareMax_ = alpha; }
    // The registry key holding "PanoramaPath" and "PanoramaBlur": the current city's key, or the
    // product key while no city is selected (empty).
    void SetLocationKey(const std::string& key) { locationKey_ = key; }

    // --- Navigation (the main window's input sets these; Animate runs the slides) ---
    // Shows the cell at once, without a slide.
    void JumpTo(int day, int period);
    void SetTarget(int day, int period);
    // A day change is pending (horizontal slide), a period change (vertical slide).
    void SetPending(bool horizontal, bool vertical);
    void SetScroll(int x, int y);
    int ScrollX() const { return scrollX_; }
    int ScrollY() const { return scrollY_; }
    int Day() const { return day_; }
    int Period() const { return period_; }
    int TargetDay() const { return targetDay_; }
    int TargetPeriod() const { return targetPeriod_; }
    bool SlidePending() const { return slideH_ || slideV_; }

    // --- Frames ---
    // The frame tick (timer 666): composes and presents a frame, then runs a pending slide (400
    // ms) and the arrival (200 ms) in place, sleeping 10 ms between frames.
    void Animate();
    // Panorama, darkening, scene, panels; with present also to the window.
    void RenderFrame(bool present);
    // Every period of every day at scroll (x, y) and tick t.
    void DrawScene(int x, int y, uint32_t t);
    // True when the frame last rendered will look the same on the next tick: nothing in view
    // moves or fades (no clouds, rain, snow, lightning, flare or moon fade, slide or drag).
    // Whatever changes from outside (scroll, panels, panorama, settings) is the caller's to know.
    bool Still() const { return still_; }
    // The time-of-day darkening level 0..255 at the current scroll.
    int ShadingLevel() const;
    // 200 ms fades of the whole window around dialogs and forecast updates.
    void FadeToBlack();
    void FadeFromBlack();

    // --- Panorama ---
    // Built-in panorama 0..5: stored as "PanoramaPath" and loaded with the skin's default blur.
    void SetPanorama(int index);
    // Loads "PanoramaPath" at 3 W x H, blurred with the given radius (stored as "PanoramaBlur").
    void LoadPanorama(int blur);
    // 0..5 for the built-in panoramas, 255 for any other picture.
    int PanoramaIndex() const { return panoramaIndex_; }
    // The "PanoramaPath" of the picture shown (empty before the first load).
    const std::string& PanoramaPath() const { return panoramaPath_; }
    const CSurface* Panorama() const { return panorama_; }

    // Unless forced, nothing when "PerfIndex" is stored; else counts for one second how often
    // the whole back buffer can be darkened (with 10 ms pauses) and stores it as "PerfIndex".
    // Returns the count (or the stored value).
    uint32_t MeasurePerfIndex(bool forced);

    // --- Moon ---
    // Discards every period's shaded moon.
    void ResetMoons();
    // Shades the moon of the displayed period (kinds 0 and 3) for its day's moon value.
    void ShadeDisplayedMoon();
    // Shades one period's moon for the moon value m.
    void ShadeMoon(PeriodRecord& period, int m);

    // --- State for the panels and tests ---
    float FadeFactor() const { return fade_; }
    int PanelAlpha() const { return panelAlpha_; }
    uint32_t Tick() const { return tick_; }
    void SetTick(uint32_t t) { tick_ = t; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    CRainSystem& Rain() { return rain_; }
    CSnowSystem& Snow() { return snow_; }
    CLensFlare& Flare() { return flare_; }
    // The scene state of a period (made on demand).
    ScenePeriodState& State(PeriodRecord& period);
    WeekRecords* Week() { return week_; }

  private:
    void UpdateFade();
    void RunSlide();
    void RunArrival();
    void RunFade(bool toBlack);
    void LayoutAll();
    void LayoutOne(PeriodRecord& period);
    void ResetState(ScenePeriodState& s);
    bool IsDisplayed(const PeriodRecord& period) const;
    void DrawCelestial(PeriodRecord& period, int x, int y);
    void StepClouds(PeriodRecord& period, int x, int y, uint32_t t);
    void StepSunAndFlare(PeriodRecord& period, int x, int y);
    void StepPrecipitation(const PeriodRecord& period);
    void ReleaseClouds(ScenePeriodState& s);
    // Steps 1 and 2 of a frame: the panorama at its place, darkened for the time of day.
    void DrawBackground();
    // Places the lens flare for the displayed period at the current scroll.
    void PlaceFlareForDisplayed();
    std::string PanoramaKey() const;

    CSceneHost defaultHost_;
    CSceneHost* host_;
    WeekRecords* week_ = nullptr;

    int width_ = 0;
    int height_ = 0;
    int scrollX_ = 0;
    int scrollY_ = 0;
    int day_ = 0;
    int period_ = 0;
    int targetDay_ = 0;
    int targetPeriod_ = 0;
    bool slideH_ = false;
    bool slideV_ = false;
    uint32_t tick_ = 0;
    float fade_ = 1.0f;
    int panelAlpha_ = 255;
    bool rotated_ = false;
    float shading_ = 0.8f;
    float moonShading_ = 0.75f;
    int flareMax_ = 255;

    SceneCoefficients coefficients_;
    int defaultBlur_[6] = {3, 3, 3, 0, 3, 3};
    std::string locationKey_;
    CSurface* panorama_ = nullptr;
    int panoramaIndex_ = 0;
    std::string panoramaPath_;

    CSurface* sun_ = nullptr;
    CSurface* moon_ = nullptr;
    CRainSystem rain_;
    CSnowSystem snow_;
    CLensFlare flare_;
    // The back buffer as it was when an arrival or fade began, kept only while it runs.
    CSurface capture_;
    // The darkened panorama of the last frame at rest, with what it was made from: at rest the
    // next frame copies it instead of drawing and darkening the panorama again.
    CSurface background_;
    const CSurface* backgroundSource_ = nullptr;
    int backgroundX_ = 0;
    int backgroundLevel_ = -1;
    // Set by the frame's steps when the next frame will differ from this one.
    bool moving_ = true;
    bool still_ = false;
};
