/*
 * Keeps the weather of the shown period as two texts, clouds and precipitation, and draws them
 * into two surfaces. One is the control's own footer panel at the bottom of the screen. The other
 * is a separate full-width extended surface placed below the extended header. SetWeather turns the
 * class numbers into words and recomposes both, and Draw picks one surface by its flag.
 */
#include "ui/controls/main_footer.h"

#include <algorithm>

#include "graphics/draw.h"
#include "graphics/image_cache.h"
#include "skin/language.h"
#include "ui/controls/label_font.h"

using platform::DT_BOTTOM;
using platform::DT_CENTER;
using platform::DT_SINGLELINE;

namespace {

struct Word {
    const char* key;
    const char* text;
};

// Indexed by cloud class minus one, so class 1 is "Nice"; SetWeather checks 1..4 first.
constexpr Word kCloudWords[4] = {{"cloudsNice", "Nice"},
                                 {"cloudsLight", "Partly cloudy"},
                                 {"cloudsStrong", "Cloudy"},
                                 {"cloudsDull", "Overcast"}};
// Indexed by precipitation class minus one, checked against 1..5 first.
constexpr Word kPrecipitationWords[5] = {{"preNo", "No precipitation"},
                                         {"preRainLight", "Light rain"},
                                         {"preRainStrong", "Rain"},
                                         {"preSnowLight", "Light snow"},
                                         {"preSnowStrong", "Heavy snow"}};

}  // namespace

CCtrlMainFooter::CCtrlMainFooter(const PanelContext& context, int clouds, int precipitation,
                                 bool stormRain, bool stormSnow)
    : context_(context) {
    const SkinValues& skin = context_.skin;
    const int shadow = skin.BkgndPanelShadowDistance;
    ControlDesc desc;
    // Spans the screen width less the shadow and sits on the bottom edge at the lite height.
    desc.rect = MakeArea(shadow, context_.screenHeight - skin.MainFooterHeightLite,
                         context_.screenWidth - shadow, skin.MainFooterHeightLite);
    desc.frame = "bkgnd_panel";
    desc.frameCornerWidth = static_cast<uint8_t>(std::clamp(skin.BkgndPanelMarginDX, 0, 255));
    desc.frameCornerHeight = static_cast<uint8_t>(std::clamp(skin.BkgndPanelMarginDY, 0, 255));
    Init(desc);
    EnsureMask();
    // The extended band starts right under the extended header's height and spans the whole screen
    // width.
    extendedRect_ =
        MakeArea(0, skin.MainHeaderHeightExt, context_.screenWidth, skin.MainFooterHeightExt);
    auto ext = std::make_unique<CSurface>();
    // A zero size or a failed creation leaves extendedSurface_ null; Compose and Draw(true) then
    // skip the extended form.
    if (extendedRect_.width > 0 && extendedRect_.height > 0 &&
        ext->Create(extendedRect_.width, extendedRect_.height, true)) {
        ext->CreateMask();
        extendedSurface_ = std::move(ext);
    }
    // Starts hidden, but SetWeather still composes the texts so they are ready when shown.
    setVisible(false);
    SetWeather(clouds, precipitation, stormRain, stormSnow);
}

void CCtrlMainFooter::SetWeather(int clouds, int precipitation, bool stormRain, bool stormSnow) {
    cloudText_ = clouds >= 1 && clouds <= 4
                     ? GetString(kCloudWords[clouds - 1].key, kCloudWords[clouds - 1].text)
                     : std::string(1, '?');
    if (precipitation >= 1 && precipitation <= 5) {
        const Word& w = kPrecipitationWords[precipitation - 1];
        precipitationText_ = GetString(w.key, w.text);
    } else {
        precipitationText_ = std::string(1, '?');
    }
    // A storm is appended to whatever came before it, even "?": class 0 with a rain storm gives
    // "?, " followed by the storm word.
    if (stormRain) precipitationText_ += ", " + GetString("preRainStorm", "storm");
    if (stormSnow) precipitationText_ += ", " + GetString("preSnowStorm", "snowstrom");
    Compose(nullptr);
}

void CCtrlMainFooter::Compose(CSurface* target) {
    CControl::Compose(target);
    const SkinValues& skin = context_.skin;
    const FontDesc bold = BoldLabelFont(context_.scale);
    const FontDesc normal = NormalLabelFont(context_.scale);
    if (surface_) {
        // The lite panel splits its height less the shadow into two halves. Height 50 and shadow 4
        // give half = 23, with clouds bottom-aligned in 0..23 and precipitation in 23..46.
        const int half = (surface_->Height() - skin.BkgndPanelShadowDistance) / 2;
        const int right = rect_.width - 1;
        DrawLabel(*surface_, cloudText_, GdiRect{0, 0, right, half}, bold,
                  DT_SINGLELINE | DT_BOTTOM | DT_CENTER, skin);
        DrawLabel(*surface_, precipitationText_, GdiRect{0, half, right, 2 * half}, normal,
                  DT_SINGLELINE | DT_CENTER, skin);
    }
    if (extendedSurface_) {
        CSurface& ext = *extendedSurface_;
        // Cleared first, so the half-transparent dark backing and the texts are laid on an empty
        // surface each time.
        ext.Clear();
        // The dark image is optional; without it the band has its texts and no backing.
        if (CSurface* dark = ImageCache().GetImage("dark")) {
            DrawFrame(*dark, 0, 0, ext.Width(), ext.Height(), 0, 0, &ext, 128);
        }
        const int half = ext.Height() / 2;
        const int right = ext.Width() - 1;
        DrawLabel(ext, cloudText_, GdiRect{0, 0, right, half}, bold,
                  DT_SINGLELINE | DT_BOTTOM | DT_CENTER, skin);
        DrawLabel(ext, precipitationText_, GdiRect{0, half, right, 2 * half}, normal,
                  DT_SINGLELINE | DT_CENTER, skin);
    }
}

// The lite form goes through the control's own drawing. The extended form is drawn at
// extendedRect_ with the control's opacity.
void CCtrlMainFooter::Draw(bool extended) {
    if (!extended) {
        CControl::Draw();
        return;
    }
    // A hidden control draws nothing in either form.
    if (visible_ == 0 || !extendedSurface_) return;
    ::Draw(*extendedSurface_, extendedRect_.x, extendedRect_.y, nullptr, opacity_);
}
