/*
 * Works out how long ago the forecast was updated. MakeText rounds the gap between the update time
 * and the local clock to minutes and picks the first age step whose bound exceeds it. Compose
 * draws that text over a half-transparent dark background, with the attribution line below it. The
 * constructor composes once, and only when there is text or an attribution.
 */
#include "ui/controls/ctrl_last_update.h"

#include <cstdlib>

#include "common/time_math.h"
#include "graphics/draw.h"
#include "graphics/image_cache.h"
#include "skin/language.h"
#include "skin/text_placeholders.h"
#include "ui/controls/label_font.h"

using platform::DT_CENTER;
using platform::DT_SINGLELINE;
using platform::DT_VCENTER;

namespace {

struct AgeStep {
    int64_t below;  // minutes
    int64_t unit;   // minutes per counted unit
    const char* key;
    const char* text;
};

// Steps are tried in ascending order and the count is truncated: 150 minutes give 2 hours, 10080
// minutes give 1 week, and a month counts as 40320 minutes, which is four weeks.
constexpr AgeStep kAgeSteps[] = {
    {60, 1, "updateMinutesAgo", "Weather was updated % minute(s) ago"},
    {1440, 60, "updateHoursAgo", "Weather was updated % hour(s) ago"},
    {10080, 1440, "updateDaysAgo", "Weather was updated % day(s) ago"},
    {40320, 10080, "updateWeeksAgo", "Weather was updated % week(s) ago"},
    {INT64_MAX, 40320, "updateMonthsAgo", "Weather was updated % month(s) ago"},
};

}  // namespace

std::string CCtrlLastUpdate::Attribution(const std::string& providerName) {
    if (providerName == "Open-Meteo")
        return GetString("attributionOpenMeteo", "Weather data by Open-Meteo.com");
    if (providerName == "MET_Norway")
        return GetString("attributionMetNorway", "Data from MET Norway");
    return {};
}

CCtrlLastUpdate::CCtrlLastUpdate(const PanelContext& context, const SystemTime& lastUpdate,
                                 const std::string& attribution)
    : context_(context), lastUpdate_(lastUpdate), attribution_(attribution) {
    const int line = context_.skin.LastUpdateLineHeight;
    ControlDesc desc;
    desc.rect = MakeArea(0, 0, context_.screenWidth, attribution_.empty() ? line : 2 * line);
    Init(desc);
    MakeText();
    if (HasContent()) Compose(nullptr);
}

bool CCtrlLastUpdate::MakeText() {
    text_.clear();
    if (lastUpdate_.year == 0) return false;
    int64_t seconds = 0;
    if (!SecondsBetween(lastUpdate_, context_.TheClock().LocalNow(), &seconds)) return false;
    // The sign is dropped, so an update time ahead of the clock reads as a past age; adding 30
    // rounds to the nearest minute, so 89 seconds give 1.
    const int64_t minutes = (std::llabs(seconds) + 30) / 60;
    for (const AgeStep& step : kAgeSteps) {
        if (minutes < step.below) {
            text_ = ReplaceNumber(GetString(step.key, step.text), minutes / step.unit);
            break;
        }
    }
    return true;
}

void CCtrlLastUpdate::Compose(CSurface*) {
    // The surface is made on first use; if it cannot be made, nothing is drawn.
    if (!surface_) RecreateSurface(true);
    if (!surface_) return;
    surface_->Clear();
    if (CSurface* dark = ImageCache().GetImage("dark"))
        DrawFrame(*dark, 0, 0, rect_.width, rect_.height, 0, 0, surface_.get(), 128);
    const FontDesc font = LabelFont(0.9f, 400, context_.scale);
    const int line = context_.skin.LastUpdateLineHeight;
    const unsigned format = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    DrawLabel(*surface_, text_, GdiRect{0, 0, rect_.width, line}, font, format, context_.skin);
    if (!attribution_.empty())
        DrawLabel(*surface_, attribution_, GdiRect{0, line, rect_.width, 2 * line}, font, format,
                  context_.skin);
}
