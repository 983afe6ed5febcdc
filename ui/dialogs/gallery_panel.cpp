/*
 * Builds and paints one gallery tile. The constructor sizes the tile, places it in a two-column
 * grid and composes it at once. Compose draws the frame with a sand clock until SetThumbnail marks
 * the tile loaded and draws the picture in. Draw puts the "light" overlay on the tile only while
 * it is both pressed and loaded. Only skin tiles reserve a caption band.
 */
#include "ui/dialogs/gallery_panel.h"

#include "graphics/draw.h"
#include "graphics/image_cache.h"
#include "platform/gfx/text_flags.h"
#include "skin/skin_selection.h"
#include "ui/controls/label_font.h"
#include "ui/dialogs/dialog_math.h"

using platform::DT_CENTER;
using platform::DT_END_ELLIPSIS;
using platform::DT_SINGLELINE;
using platform::DT_VCENTER;

CGalleryPanel::CGalleryPanel(ContentKind kind, int index, const GalleryItem& item, int screenWidth,
                             float scale)
    : file_(item.file), description_(item.description), kind_(kind), scale_(scale) {
    // x centres the pair of columns, and odd indices are shifted one tile width to the right. y is
    // the row (index / 2) times the tile height, so a skin's caption band also pushes every lower
    // row down.
    captionBand_ = kind == ContentKind::Skins ? Scaled(30, scale) : 0;
    const int w = RoundHalf(screenWidth / 2.0) - Scaled(10, scale);
    const int h = Scaled(90, scale) + captionBand_;
    const int x = RoundHalf((screenWidth + Scaled(3, scale) - 2 * w) / 2.0) + (index % 2 ? w : 0);
    ControlDesc desc;
    desc.rect = MakeArea(x, (index / 2) * h, w, h);
    desc.frame = "bkgnd_thumb";
    desc.frameCornerWidth = static_cast<uint8_t>(Scaled(7, scale));
    desc.frameCornerHeight = static_cast<uint8_t>(Scaled(6, scale));
    Init(desc);
    // Composing here paints the tile's own surface before any thumbnail exists, so the sand clock
    // shows from the start.
    EnsureMask();
    Compose(nullptr);
}

int CGalleryPanel::ThumbWidth() const {
    // The picture area is the tile minus the frame's margins: 5 and 2 scaled pixels off each side
    // length, and the caption band off the height as well.
    return rect_.width - Scaled(5, scale_) - Scaled(2, scale_);
}

int CGalleryPanel::ThumbHeight() const {
    return rect_.height - captionBand_ - Scaled(5, scale_) - Scaled(2, scale_);
}

void CGalleryPanel::Compose(CSurface* target) {
    CControl::Compose(target);
    // There is nothing to paint into until the base class has a surface.
    if (!surface_) return;
    const int inset = Scaled(2, scale_);
    if (!loaded_) {
        if (CSurface* clock = ImageCache().GetImage("icon_sandclock"))
            ::Draw(*clock, inset + RoundHalf((ThumbWidth() - clock->Width()) / 2.0),
                   inset + RoundHalf((ThumbHeight() - clock->Height()) / 2.0), surface_.get());
    }
    if (captionBand_ > 0) {
        // An empty description falls back to the name derived from the file.
        const std::string caption = description_.empty() ? SkinNameOf(file_) : description_;
        // The band sits just above the bottom margin. Its text stays on one line and is cut with
        // an ellipsis when it is too wide.
        const int top = rect_.height - captionBand_ - Scaled(3, scale_);
        DrawLabel(*surface_, caption,
                  {inset, top, rect_.width - Scaled(5, scale_), top + captionBand_},
                  NormalLabelFont(scale_), DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS,
                  GetSkinValues());
    }
}

void CGalleryPanel::SetThumbnail(const CSurface& thumbnail) {
    loaded_ = true;
    // loaded_ is set before recomposing, so the new composition leaves out the sand clock and the
    // picture is drawn over a clean frame at the 2-pixel inset.
    Compose(nullptr);
    if (surface_) ::Draw(thumbnail, Scaled(2, scale_), Scaled(2, scale_), surface_.get());
}

void CGalleryPanel::Draw() {
    if (!visible()) return;
    // An unpressed tile, or one still without a thumbnail, draws as an ordinary button.
    if (!(pressed() && loaded_)) {
        CButton::Draw();
        return;
    }
    CControl::Draw();
    // The overlay is stretched over the picture area at the tile's screen position.
    if (CSurface* light = ImageCache().GetImage("light"))
        DrawScaled(*light, absRect_.x + Scaled(2, scale_), absRect_.y + Scaled(2, scale_),
                   ThumbWidth(), ThumbHeight(), nullptr, 255);
}
