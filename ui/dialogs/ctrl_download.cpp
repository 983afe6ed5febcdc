/*
 * Builds and draws the download panel. The constructor centres a panel 90% of the screen wide,
 * adopts a cross button at its bottom centre and composes once. Bar() derives the bar's place from
 * the cached images on every call. TrackLength and FilledLength build on Bar(), so all three
 * follow whichever images the cache holds. Compose draws the caption, the icons and the bar frame.
 * It then draws either the filled part, for a known total, or a moving data block while in
 * progress, followed by the status line.
 */
#include "ui/dialogs/ctrl_download.h"

#include <algorithm>

#include <memory>

#include "graphics/draw.h"
#include "graphics/image_cache.h"
#include "skin/language.h"
#include "skin/skin_selection.h"
#include "ui/controls/label_font.h"
#include "ui/dialogs/dialog_math.h"
#include "ui/dialogs/download_mode.h"

using platform::DT_CENTER;
using platform::DT_SINGLELINE;
using platform::DT_VCENTER;

CCtrlDownload::CCtrlAbort::CCtrlAbort(CCtrlDownload* panel, float scale) {
    ControlDesc desc;
    desc.parent = panel;
    desc.image = "icon_x";
    desc.reflection = 1;
    // Placed by the icon's size; without the icon the button stays empty and cannot be hit.
    const CSurface* icon = ImageCache().GetImage("icon_x");
    if (icon) {
        const Area& p = panel->rect();
        desc.rect =
            MakeArea((p.width - icon->Width()) / 2, p.height - Scaled(12, scale) - icon->Height(),
                     icon->Width(), icon->Height());
    }
    Init(desc);
}

CCtrlDownload::CCtrlDownload(int mode, int screenWidth, int screenHeight, float scale)
    : scale_(scale) {
    const SkinValues& skin = GetSkinValues();
    const DownloadModeInfo* info = GetDownloadModeInfo(mode);
    // An unknown mode leaves the caption empty.
    if (info) caption_ = GetString(info->captionKey, info->caption);
    const int height = Scaled(130, scale);
    ControlDesc desc;
    desc.rect =
        MakeArea(RoundHalf((screenWidth - (screenWidth * 0.9 - skin.BkgndPanelShadowDistance)) / 2),
                 RoundHalf((screenHeight - height) / 2.0), RoundHalf(screenWidth * 0.9), height);
    desc.frame = "bkgnd_panel";
    desc.frameCornerWidth = static_cast<uint8_t>(skin.BkgndPanelMarginDX);
    desc.frameCornerHeight = static_cast<uint8_t>(skin.BkgndPanelMarginDY);
    desc.reflection = 1;
    Init(desc);
    // AdoptChild takes ownership of the button; abort_ only keeps a pointer to reach it.
    auto abort = std::make_unique<CCtrlAbort>(this, scale);
    abort_ = abort.get();
    AdoptChild(std::move(abort));
    // The mask is built only when Init produced a surface.
    if (surface_) EnsureMask();
    Compose(nullptr);
}

CCtrlDownload::~CCtrlDownload() = default;

CCtrlDownload::BarPlace CCtrlDownload::Bar() const {
    // The bar lies between the two icons, a third of the way down the panel.
    const CSurface* bar = ImageCache().GetImage("progress_bar");
    const CSurface* www = ImageCache().GetImage("icon_www");
    const CSurface* device = ImageCache().GetImage("icon_device");
    const int margin = Scaled(12, scale_);
    const int gap = Scaled(6, scale_);
    BarPlace place;
    // Without the bar image, the bar is a scaled 12 pixels high.
    place.h = bar ? bar->Height() : Scaled(12, scale_);
    place.x = margin + (www ? www->Width() : 0) + gap;
    const int right = rect_.width - margin - (device ? device->Width() : 0) - gap;
    // The width is clamped to 0 when the icons and gaps leave no room.
    place.w = right > place.x ? right - place.x : 0;
    // Centred in a 24-pixel row that starts 30 pixels down (both scaled). A 12-pixel bar gets y =
    // 30 + 6 = 36.
    place.y = Scaled(30, scale_) + (Scaled(24, scale_) - place.h) / 2;
    return place;
}

int CCtrlDownload::TrackLength() const {
    const CSurface* block = ImageCache().GetImage("progress_bar_datablock");
    // The block's width is subtracted so the block can reach the end of the bar without
    // overrunning it; the result is clamped to 0.
    const int length = Bar().w - (block ? block->Width() : 0);
    return length > 0 ? length : 0;
}

int CCtrlDownload::FilledLength() const {
    const CSurface* filled = ImageCache().GetImage("progress_bar_filled");
    // Without the filled image there is nothing to fill.
    if (!filled) return 0;
    // Capped at the image's own width, because the filled image is cropped rather than stretched.
    return std::min(FilledWidth(TrackLength(), progress_.transferred, progress_.total),
                    filled->Width());
}

void CCtrlDownload::Compose(CSurface* target) {
    CControl::Compose(target);
    if (!surface_) return;
    EnsureMask();
    const SkinValues& skin = GetSkinValues();
    const int shadow = skin.BkgndPanelShadowDistance;
    // Texts are centred over the panel without its shadow.
    const int w = rect_.width - shadow;
    DrawLabel(*surface_, caption_, {0, Scaled(6, scale_), w, Scaled(28, scale_)},
              BoldLabelFont(scale_), DT_SINGLELINE | DT_VCENTER | DT_CENTER, skin);

    const BarPlace bar = Bar();
    const int rowY = Scaled(30, scale_);
    const int rowH = Scaled(24, scale_);
    const int margin = Scaled(12, scale_);
    if (CSurface* www = ImageCache().GetImage("icon_www"))
        ::Draw(*www, margin, rowY + (rowH - www->Height()) / 2, surface_.get());
    if (CSurface* device = ImageCache().GetImage("icon_device"))
        ::Draw(*device, rect_.width - margin - device->Width(),
               rowY + (rowH - device->Height()) / 2, surface_.get());
    if (CSurface* frame = ImageCache().GetImage("progress_bar"))
        DrawFrame(*frame, bar.x, bar.y, bar.w, bar.h, frame->Width() / 3, frame->Height() / 3,
                  surface_.get());
    const int track = TrackLength();
    // With a known total, the bar fills. With an unknown total while in progress, a block moves
    // along the track, its opacity set by its position. Any other state leaves the bar empty.
    if (progress_.total != 0) {
        CSurface* filled = ImageCache().GetImage("progress_bar_filled");
        const int fw = FilledLength();
        if (filled && fw > 0)
            DrawPart(*filled, bar.x, bar.y, fw, bar.h, 0, 0, fw, filled->Height(), surface_.get());
    } else if (progress_.state == kStatusProgress) {
        if (CSurface* block = ImageCache().GetImage("progress_bar_datablock"))
            ::Draw(*block, bar.x + progress_.blockPos, bar.y + (bar.h - block->Height()) / 2,
                   surface_.get(), DataBlockOpacity(progress_.blockPos, track));
    }
    // The status line sits a scaled 4 pixels below the bar, 20 pixels high.
    const int lineY = bar.y + bar.h + Scaled(4, scale_);
    DrawLabel(*surface_, progress_.StatusText(), {0, lineY, w, lineY + Scaled(20, scale_)},
              BoldLabelFont(scale_), DT_SINGLELINE | DT_VCENTER | DT_CENTER, skin);
}
