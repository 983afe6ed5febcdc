/*
 * Builds and draws a dialog header: a skin-framed panel offset by the shadow distance, whose
 * height is the skin's standard or extended header height. It composes once on construction.
 */
#include "ui/dialogs/ctrl_header.h"

#include "skin/skin_selection.h"
#include "ui/controls/label_font.h"
#include "ui/dialogs/dialog_math.h"

using platform::DT_BOTTOM;
using platform::DT_CENTER;
using platform::DT_SINGLELINE;
using platform::DT_VCENTER;

CCtrlHeader::CCtrlHeader(const std::string& title, const std::string& subtitle, bool extended,
                         int screenWidth, float scale)
    : title_(title), subtitle_(subtitle), extended_(extended ? 1 : 0), scale_(scale) {
    const SkinValues& skin = GetSkinValues();
    ControlDesc desc;
    const int shadow = skin.BkgndPanelShadowDistance;
    // The panel starts at the shadow distance on both axes and is narrowed by it.
    desc.rect = MakeArea(shadow, shadow, screenWidth - shadow,
                         extended ? skin.HeadersHeightExt : skin.HeadersHeightStd);
    desc.frame = "bkgnd_panel";
    desc.frameCornerWidth = static_cast<uint8_t>(skin.BkgndPanelMarginDX);
    desc.frameCornerHeight = static_cast<uint8_t>(skin.BkgndPanelMarginDY);
    Init(desc);
    Compose(nullptr);
}

void CCtrlHeader::Compose(CSurface* target) {
    CControl::Compose(target);
    if (!surface_) return;
    EnsureMask();
    const SkinValues& skin = GetSkinValues();
    const int shadow = skin.BkgndPanelShadowDistance;
    const int w = surface_->Width() - shadow;
    const int h = surface_->Height();
    const int d = extended_ ? 3 : 2;
    // The title band is a third (extended) or a half (standard) of the height above the shadow and
    // one pixel. For example, h 60, shadow 4, standard: 55 / 2 = 27.5 before rounding.
    const int band = RoundHalf(static_cast<double>(h - shadow - 1) / d);
    // The title is bottom-aligned in its band so that it sits right above the subtitle.
    DrawLabel(*surface_, title_, {0, 0, w, band}, BoldLabelFont(scale_),
              DT_SINGLELINE | DT_BOTTOM | DT_CENTER, skin);
    // The extended subtitle may wrap over all the remaining height. The standard one gets one band
    // below the title.
    if (extended_)
        DrawLabelWrapped(*surface_, subtitle_, {0, band, w, h - shadow - 1},
                         NormalLabelFont(scale_), DT_SINGLELINE | DT_VCENTER | DT_CENTER, skin);
    else
        DrawLabel(*surface_, subtitle_, {0, band, w, 2 * band}, NormalLabelFont(scale_),
                  DT_SINGLELINE | DT_CENTER, skin);
}
