/*
 * Draws the main screen's header, made of three parts. The city title goes in the control's framed
 * surface. An extended caption goes below it when the header is in its taller form. The
 * day-and-part caption goes in a separate strip surface drawn over the header with its own
 * opacity. SetDay fills the extended caption, SetCaption fills the strip, and SetExtended resizes
 * and recomposes; under dateExt the date and the day word swap places between the two captions.
 */
#include "ui/controls/main_header.h"

#include <algorithm>
#include <cmath>

#include "forecast/location_record.h"
#include "graphics/draw.h"
#include "skin/language.h"
#include "ui/controls/date_words.h"
#include "ui/controls/label_font.h"

using platform::DT_BOTTOM;
using platform::DT_CENTER;
using platform::DT_SINGLELINE;
using platform::DT_VCENTER;

namespace {

int RoundHalf(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

std::string NoCityText() {
    return GetString(kPlaceholderCityTextKey, kPlaceholderCityText);
}

}  // namespace

CCtrlMainHeader::CCtrlMainHeader(const PanelContext& context, const std::string& cityName, int day,
                                 int partOfDay)
    : context_(context) {
    const SkinValues& skin = context_.skin;
    const int shadow = skin.BkgndPanelShadowDistance;
    title_ = cityName.empty() ? NoCityText() : cityName;
    liteHeight_ = skin.MainHeaderHeightLite;
    extendedHeight_ = skin.MainHeaderHeightExt;
    // The strip row is half the lite height, rounded: a lite height of 60 gives round(29.5) = 30.
    captionStripY_ = RoundHalf((liteHeight_ - 1) / 2.0);

    ControlDesc desc;
    desc.rect = MakeArea(shadow, shadow, context_.screenWidth - shadow, liteHeight_);
    desc.frame = "bkgnd_panel";
    desc.frameCornerWidth = static_cast<uint8_t>(std::clamp(skin.BkgndPanelMarginDX, 0, 255));
    desc.frameCornerHeight = static_cast<uint8_t>(std::clamp(skin.BkgndPanelMarginDY, 0, 255));
    Init(desc);
    EnsureMask();

    // The strip spans the header width less the shadow, and its height is half of what the shadow
    // leaves: height 60 and shadow 4 give a 28-pixel strip.
    const int stripWidth = rect_.width - shadow;
    const int stripHeight = RoundHalf((liteHeight_ - shadow) / 2.0);
    // A failed Create leaves the strip incomplete; every strip step checks IsIncomplete and is
    // skipped then.
    if (stripWidth > 0 && stripHeight > 0 && captionStrip_.Create(stripWidth, stripHeight, true)) {
        captionStrip_.CreateMask();
    }
    // Forced, so the extended caption is made whatever the starting value of day_.
    SetDay(day, partOfDay, true);
    SetCaption(day, partOfDay);
}

std::string CCtrlMainHeader::DateText(int day) const {
    // Dates count from the context clock's local today, so the same day offset names a new date
    // after midnight.
    const SystemTime today = context_.TheClock().LocalNow();
    return FormatDate(AddDays(today, day), context_.dateFormat);
}

void CCtrlMainHeader::SetCity(const std::string& name) {
    title_ = name.empty() ? NoCityText() : name;
    Compose(nullptr);
}

void CCtrlMainHeader::SetDay(int day, int partOfDay, bool force) {
    // The part of the day is stored before the unchanged-day check, so it updates even when the
    // rest is skipped.
    partOfDay_ = static_cast<uint8_t>(std::clamp(partOfDay, 0, 3));
    if (day == day_ && !force) return;
    // The day is clamped into the int8_t field, so a day below -1 is stored as -1.
    day_ = static_cast<int8_t>(std::clamp(day, -1, 127));
    if (context_.dateExt) {
        extendedCaption_ = DateText(day);
    } else if (day >= 0 && day <= 6) {
        extendedCaption_ = DayWord(day);
    }
    Compose(nullptr);
}

void CCtrlMainHeader::SetCaption(int day, int partOfDay) {
    // The strip takes the opposite form to the extended caption: the day word under dateExt, the
    // date otherwise.
    const std::string first = context_.dateExt ? DayWord(day) : DateText(day);
    // Day 1 gives "Tomorrow, " plus the part word. An out-of-range day or part gives an empty word
    // on its side of the comma.
    caption_ = first + ", " + PartOfDayWord(partOfDay);
    ComposeCaptionStrip();
}

void CCtrlMainHeader::ComposeCaptionStrip() {
    if (captionStrip_.IsIncomplete(true)) return;
    captionStrip_.Clear();
    const GdiRect box{0, 0, captionStrip_.Width(), captionStrip_.Height()};
    DrawLabel(captionStrip_, caption_, box, NormalLabelFont(context_.scale),
              DT_SINGLELINE | DT_VCENTER | DT_CENTER, context_.skin);
}

void CCtrlMainHeader::SetExtended(bool extended) {
    const uint32_t flag = extended ? 1 : 0;
    // Only a real change resizes, since resizing recreates the surface.
    if (flag == extended_) return;
    extended_ = flag;
    const int shadow = context_.skin.BkgndPanelShadowDistance;
    SetRect(MakeArea(shadow, shadow, context_.screenWidth - shadow,
                     extended ? extendedHeight_ : liteHeight_));
    // The rect takes the extended or the lite height before the surface is recreated and
    // recomposed.
    RecreateSurface(true);
    Compose(nullptr);
}

void CCtrlMainHeader::Compose(CSurface* target) {
    CControl::Compose(target);
    if (!surface_) return;
    const SkinValues& skin = context_.skin;
    const int shadow = skin.BkgndPanelShadowDistance;
    // The title band comes from the lite height in both forms: lite height 60 and shadow 4 give
    // band = round(27.5) = 28, so the title sits in rows 0..28.
    const int band = RoundHalf((liteHeight_ - shadow - 1) / 2.0);
    const int right = rect_.width - shadow - 1;
    DrawLabel(*surface_, title_, GdiRect{0, 0, right, band}, BoldLabelFont(context_.scale),
              DT_SINGLELINE | DT_BOTTOM | DT_CENTER, skin);
    if (extended_ != 0) {
        // The extended caption starts two bands down, at 56 in that example, and reaches the
        // header's bottom.
        DrawLabel(*surface_, extendedCaption_, GdiRect{0, 2 * band, right, rect_.height - 1},
                  BoldLabelFont(context_.scale), DT_SINGLELINE | DT_CENTER, skin);
    }
}

void CCtrlMainHeader::Draw() {
    CControl::Draw();
    // The strip is drawn after the panel, at the header's screen x and the fixed row
    // captionStripY_, with the opacity set by setCaptionStripOpacity.
    if (visible_ == 0 || captionStrip_.IsIncomplete(true)) return;
    ::Draw(captionStrip_, absRect_.x, captionStripY_, nullptr, captionStripOpacity_);
}

void CCtrlMainHeader::setCaptionStripOpacity(int alpha) {
    captionStripOpacity_ = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
}

void CCtrlMainHeader::CopyInto(CSurface& surface) {
    if (!surface_) return;
    // The strip is laid into the header's own surface at its row relative to the header top. It
    // stays there until the next Compose redraws that surface.
    if (!captionStrip_.IsIncomplete(true)) {
        ::Draw(captionStrip_, 0, captionStripY_ - rect_.y, surface_.get(), 255);
    }
    surface_->CopyTo(surface);
}
