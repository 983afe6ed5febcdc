/*
 * Builds the "NO FORECAST" panel once: a square framed control of Scaled(120) pixels, centred on
 * the screen, with its text drawn into the control's surface in the constructor. DrawAt then only
 * blits that surface at a shifted place, plus its reflection when the panel is not moved downward.
 */
#include "ui/controls/fore_panel.h"

#include <algorithm>

#include "graphics/draw.h"
#include "graphics/fade.h"
#include "graphics/gfx_engine.h"
#include "skin/language.h"
#include "ui/controls/label_font.h"

using platform::DT_CENTER;
using platform::DT_SINGLELINE;
using platform::DT_VCENTER;

CCtrlForePanel::CCtrlForePanel(const PanelContext& context) : context_(context) {
    const SkinValues& skin = context_.skin;
    panelSize_ = context_.Scaled(120);
    ControlDesc desc;
    // The position is rounded to the nearest pixel: a 320-wide screen and a 120-pixel panel give x
    // = 100.
    desc.rect = MakeArea(static_cast<int>((context_.screenWidth - panelSize_) / 2.0 + 0.5),
                         static_cast<int>((context_.screenHeight - panelSize_) / 2.0 + 0.5),
                         panelSize_, panelSize_);
    desc.frame = "bkgnd_panel";
    // The skin margins are clamped because the frame's corner fields are single bytes.
    desc.frameCornerWidth = static_cast<uint8_t>(std::clamp(skin.BkgndPanelMarginDX, 0, 255));
    desc.frameCornerHeight = static_cast<uint8_t>(std::clamp(skin.BkgndPanelMarginDY, 0, 255));
    Init(desc);
    EnsureMask();
    CControl::Compose(nullptr);
    if (surface_) {
        const int shadow = skin.BkgndPanelShadowDistance;
        // The box leaves the shadow out on the right and at the bottom, so the text centres over
        // the panel face and not over panel plus shadow.
        DrawLabelWrapped(
            *surface_, GetString("statusNoForecast", "NO FORECAST"),
            GdiRect{shadow, 0, rect_.width - 2 * shadow - 1, rect_.height - shadow - 1},
            NormalLabelFont(context_.scale), DT_SINGLELINE | DT_VCENTER | DT_CENTER, skin);
    }
    // The reflection mirrors the panel at its lower edge.
    SetMirrorLine(rect_.y + rect_.height);
}

void CCtrlForePanel::DrawAt(int dx, int dy) {
    if (!surface_) return;
    const int x = absRect_.x + dx;
    const int y = absRect_.y + dy;
    ::Draw(*surface_, x, y, nullptr, 255);
    // The reflection is drawn only when the panel moves up or stays put. The mirror line follows
    // the panel's current bottom edge.
    if (dy <= 0) {
        SetMirrorLine(y + rect_.height);
        DrawReflection(*surface_, x, y, 255);
    }
}
