/*
 * Formats temperatures and builds the hidden temperature label at the left. The label stores the
 * mean, low and high texts, but draws only the mean in a gradient frame. It widens when the mean
 * text would not fit a third of the screen.
 */
#include "ui/controls/temp_label.h"

#include <algorithm>

#include "forecast/day_record.h"
#include "platform/gfx/text_raster.h"
#include "ui/controls/label_font.h"

using platform::DT_SINGLELINE;
using platform::DT_VCENTER;

std::string TemperatureText(int value, bool siUnits) {
    if (value == kUnknownForecastValue) return "?";
    // Zero and negative values get no extra sign. For a negative value, to_string supplies the
    // "-". With SI units off, 24 gives "24°"; with them on, it gives "+24°".
    std::string text = value > 0 && siUnits ? "+" : "";
    return text + std::to_string(value) + "\u00B0";
}

CCtrlTemp::CCtrlTemp(const PanelContext& context, int mean, int low, int high) : context_(context) {
    const int height = context_.Scaled(58);
    ControlDesc desc;
    // Centres the label vertically. At scale 1 on a 400-pixel screen: (400 − 58) / 2 + 0.5 =
    // 171.5, which truncates to 171.
    desc.rect = MakeArea(0, static_cast<int>((context_.screenHeight - height) / 2.0 + 0.5),
                         context_.screenWidth / 3, height);
    desc.frame = "gradient";
    desc.frameCornerWidth = 0;
    desc.frameCornerHeight = static_cast<uint8_t>(context_.Scaled(12));
    Init(desc);
    EnsureMask();
    setVisible(false);
    // The texts are set last, so the width check compares against the rect that Init just made.
    SetTemperatures(mean, low, high);
}

void CCtrlTemp::SetTemperatures(int mean, int low, int high) {
    mean_ = TemperatureText(mean, context_.siUnits);
    low_ = TemperatureText(low, context_.siUnits);
    high_ = TemperatureText(high, context_.siUnits);
    // Where the label face is replaced by a wider one, a third of the screen cannot hold "+24°":
    // the label then widens to its text instead of cutting off the degree mark.
    const int textWidth = platform::MeasureText(mean_, LabelFont(2.0f, 400, context_.scale)).width;
    // The left inset of 20 and the right margin of 6 (both scaled) surround the text. This can
    // only widen the label beyond a third of the screen, never narrow it.
    const int width =
        std::max(context_.screenWidth / 3, context_.Scaled(20) + textWidth + context_.Scaled(6));
    // The surface is re-created only when the width really changes.
    if (width != rect_.width) {
        SetRect(MakeArea(rect_.x, rect_.y, width, rect_.height));
        RecreateSurface(true);
    }
    Compose(nullptr);
}

void CCtrlTemp::Compose(CSurface* target) {
    CControl::Compose(target);
    if (!surface_) return;
    FontDesc font = LabelFont(2.0f, 400, context_.scale);
    font.antialiased = true;
    // The text starts at the same scaled 20-pixel inset that the width formula reserves.
    DrawLabel(*surface_, mean_, GdiRect{context_.Scaled(20), 0, rect_.width - 1, rect_.height - 1},
              font, DT_SINGLELINE | DT_VCENTER, context_.skin);
}
