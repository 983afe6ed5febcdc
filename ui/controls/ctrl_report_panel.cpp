/*
 * Builds one report tile. The constructor makes it a quarter of the screen wide, places it beyond
 * the right edge by its index and centres it vertically, then fixes the temperature text and
 * composes once. Compose lets the base compose the surface, and does it again with the light frame
 * when the date is today's. It then stacks the thumbnail layers from ReportThumbnailLayers in the
 * centre and writes the date, weekday and temperature in sixth-height bands.
 */
#include "ui/controls/ctrl_report_panel.h"

#include <cstdio>

#include "forecast/day_record.h"
#include "forecast/unit_conversion.h"
#include "graphics/draw.h"
#include "graphics/image_cache.h"
#include "platform/gfx/text_raster.h"
#include "ui/controls/date_words.h"
#include "ui/controls/label_font.h"
#include "ui/controls/temp_label.h"

using platform::DT_BOTTOM;
using platform::DT_CENTER;
using platform::DT_SINGLELINE;
using platform::DT_VCENTER;

std::vector<std::string> ReportThumbnailLayers(int clouds, int precipitation, int stormRain,
                                               int stormSnow) {
    std::vector<std::string> layers;
    // Any cloud class but 0 and 4 gets the sun, including values outside 0..4.
    if (clouds != 0 && clouds != 4) layers.emplace_back("Thumbs\\thumb_sun");
    static const char* const kClouds[] = {
        "Thumbs\\thumb_clouds_light", "Thumbs\\thumb_clouds_strong", "Thumbs\\thumb_clouds_dull"};
    if (clouds >= 2 && clouds <= 4) layers.emplace_back(kClouds[clouds - 2]);
    static const char* const kPrecipitation[] = {
        "Thumbs\\thumb_rain_light", "Thumbs\\thumb_rain_strong", "Thumbs\\thumb_snow_light",
        "Thumbs\\thumb_snow_strong"};
    if (precipitation >= 2 && precipitation <= 5)
        layers.emplace_back(kPrecipitation[precipitation - 2]);
    // There is at most one storm layer, and the snow-storm flag wins over the rain-storm flag.
    if (stormSnow != 0)
        layers.emplace_back("Thumbs\\thumb_snowstorm");
    else if (stormRain != 0)
        layers.emplace_back("Thumbs\\thumb_lightning");
    return layers;
}

std::string ReportTemperatureText(int celsius, bool siUnits) {
    // Unknown gives an empty text, which Compose takes as no temperature label.
    if (celsius == kUnknownForecastValue) return {};
    return TemperatureText(siUnits ? celsius : CelsiusToFahrenheit(celsius), siUnits);
}

CCtrlReportPanel::CCtrlReportPanel(const PanelContext& context, int index, const SystemTime& date,
                                   int temperature, int clouds, int precipitation, int stormRain,
                                   int stormSnow)
    : context_(context),
      temperature_(temperature),
      clouds_(static_cast<uint32_t>(clouds)),
      precipitation_(static_cast<uint32_t>(precipitation)),
      stormRain_(static_cast<uint32_t>(stormRain)),
      stormSnow_(static_cast<uint32_t>(stormSnow)),
      date_(date) {
    const SkinValues& skin = context_.skin;
    // The width is a quarter of the screen width, rounded: 480 gives 120, and tile 2 starts at x =
    // 480 + 240 = 720.
    const int width = static_cast<int>(context_.screenWidth * 0.25 + 0.5);
    const int height = skin.ReportPanelsHeight;
    ControlDesc desc;
    desc.rect =
        MakeArea(context_.screenWidth + width * index,
                 static_cast<int>((context_.screenHeight - height) / 2.0 + 0.5), width, height);
    desc.frame = "bkgnd_panel";
    desc.frameCornerWidth = static_cast<uint8_t>(skin.BkgndPanelMarginDX);
    desc.frameCornerHeight = static_cast<uint8_t>(skin.BkgndPanelMarginDY);
    Init(desc);
    temperatureText_ = ReportTemperatureText(temperature_, context_.siUnits);
    Compose(nullptr);
}

void CCtrlReportPanel::Compose(CSurface* target) {
    // The plain frame is composed first. For today the frame image is swapped and the whole
    // control is composed again, and the light frame stays in frameImage_ for later composes.
    CControl::Compose(target);
    const SystemTime now = context_.TheClock().LocalNow();
    if (now.day == date_.day && now.month == date_.month && now.year == date_.year) {
        today_ = 1;
        frameImage_ = ImageCache().GetImage("bkgnd_panel_light");
        CControl::Compose(target);
    }
    if (!surface_) return;
    EnsureMask();
    const SkinValues& skin = context_.skin;
    const int shadow = skin.BkgndPanelShadowDistance;
    const int w = rect_.width;
    const int h = rect_.height;

    for (const std::string& name :
         ReportThumbnailLayers(static_cast<int>(clouds_), static_cast<int>(precipitation_),
                               static_cast<int>(stormRain_), static_cast<int>(stormSnow_))) {
        const CSurface* layer = ImageCache().GetImage(name);
        if (layer == nullptr) continue;
        // Each layer is centred in the tile minus the shadow strip on its right and bottom edges,
        // with rounding.
        const int x = static_cast<int>((w - shadow - layer->Width()) * 0.5 + 0.5);
        const int y = static_cast<int>((h - shadow - layer->Height()) * 0.5 + 0.5);
        ::Draw(*layer, x, y, surface_.get(), 255);
    }

    // Each band is a sixth of the height without the shadow: with a height of 200 and a shadow of
    // 8 the band is 32, so the date ends at 32, the weekday fills 32..64 and the temperature fills
    // 128..191.
    const int band = (h - shadow) / 6;
    char dateText[16];
    // Day then month, zero-padded, so 5 March gives "05.03".
    std::snprintf(dateText, sizeof dateText, "%.2d.%.2d", date_.day, date_.month);
    DrawLabel(*surface_, dateText, {0, 0, w - 1, band}, BoldLabelFont(context_.scale),
              DT_SINGLELINE | DT_BOTTOM | DT_CENTER, skin);
    DrawLabel(*surface_, FormatDate(date_, "ddd"), {0, band, w - 1, 2 * band},
              BoldLabelFont(context_.scale), DT_SINGLELINE | DT_CENTER, skin);
    if (!temperatureText_.empty())
        DrawLabel(*surface_, temperatureText_, {0, 4 * band, w - 1, h - shadow - 1},
                  LabelFont(1.4f, 400, context_.scale), DT_SINGLELINE | DT_VCENTER | DT_CENTER,
                  skin);
}

void CCtrlReportPanel::Draw() {
    if (visible() && surface_) CButton::Draw();
}
