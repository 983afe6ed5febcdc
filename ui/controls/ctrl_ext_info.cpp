/*
 * Builds the grid once, at construction. The provider name selects a service index, the index
 * selects a layout of rows, and the control is sized to that many rows of the skin's row height.
 * FillTexts fills the public text fields before any drawing, since DrawTile reads them through
 * TileLines. Each tile then gets the panel background, its icon and one or two lines in the own
 * surface; a tile whose text holds a "?" is drawn at half alpha with no text.
 */
#include "ui/controls/ctrl_ext_info.h"

#include <algorithm>
#include <cstdio>

#include "graphics/draw.h"
#include "graphics/image_cache.h"
#include "skin/language.h"
#include "ui/controls/label_font.h"

using platform::DT_BOTTOM;
using platform::DT_CENTER;
using platform::DT_RIGHT;
using platform::DT_SINGLELINE;
using platform::DT_VCENTER;

namespace {

const std::string kUnknown = "?";

struct Word {
    const char* key;
    const char* text;
};

// Wind direction codes 1..17.
constexpr Word kWindWords[17] = {
    {"winddirCalm", "Calm"}, {"winddirN", "N"},     {"winddirNE", "NE"},   {"winddirE", "E"},
    {"winddirSE", "SE"},     {"winddirS", "S"},     {"winddirSW", "SW"},   {"winddirW", "W"},
    {"winddirNW", "NW"},     {"winddirWNW", "WNW"}, {"winddirNNW", "NNW"}, {"winddirNNE", "NNE"},
    {"winddirENE", "ENE"},   {"winddirWSW", "WSW"}, {"winddirSSE", "SSE"}, {"winddirSSW", "SSW"},
    {"winddirESE", "ESE"}};

bool Known(int32_t value) {
    return value != kUnknownForecastValue;
}

std::string Number(int32_t value) {
    return Known(value) ? std::to_string(value) : kUnknown;
}

std::string WithUnit(int32_t value, const std::string& unit) {
    return Known(value) ? std::to_string(value) + unit : kUnknown;
}

// Out-of-range hours or minutes give "?"; otherwise each part is two zero-padded digits, so 7 and
// 5 give "07:05", which fits the 8-byte buffer.
std::string ClockText(int32_t hour, int32_t minute) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return kUnknown;
    char text[8];
    std::snprintf(text, sizeof(text), "%.2d:%.2d", static_cast<int>(hour),
                  static_cast<int>(minute));
    return text;
}

// Bands are 0 to 2 low, 3 to 5 moderate, 6 and 7 high, 8 to 10 very high and 11 extreme; for
// example 6 gives the High text, while negatives and values over 11 give "?".
std::string UvLevel(int32_t uv) {
    if (!Known(uv) || uv < 0 || uv > 11) return kUnknown;
    if (uv <= 2) return GetString("uvLow", "Low");
    if (uv <= 5) return GetString("uvModerate", "Moderate");
    if (uv <= 7) return GetString("uvHigh", "High");
    if (uv <= 10) return GetString("uvVeryHigh", "Very high");
    return GetString("uvExtreme", "Extreme");
}

const char* IconOf(ExtTile tile) {
    switch (tile) {
        case ExtTile::WaterTemp:
            return "icon_watertemp";
        case ExtTile::SunRiseSet:
            return "icon_sunriseset";
        case ExtTile::Moon:
        case ExtTile::MoonOneLine:
            return "icon_moonphase";
        case ExtTile::Humidity:
            return "icon_humidity";
        case ExtTile::Wind:
            return "icon_windrose";
        case ExtTile::Pressure:
            return "icon_barometer";
        case ExtTile::Uv:
            return "icon_uv";
    }
    return "";
}

}  // namespace

// The match is exact and case-sensitive. The table order must match the Service enumerators and
// the kLayouts order, since the returned position indexes both.
int CCtrlExtInfo::ServiceIndex(const std::string& providerName) {
    static const char* const kNames[] = {"GisMeteo",  "GisMeteo_WAP", "Intellicast", "AccuWeather",
                                         "WetterCom", "MeteoNova",    "Open-Meteo",  "MET_Norway"};
    for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
        if (providerName == kNames[i]) return i;
    return kAccuWeather;
}

const std::vector<ExtTileRow>& CCtrlExtInfo::Layout(int service) {
    using T = ExtTile;
    static const std::vector<ExtTileRow> kLayouts[] = {
        // GisMeteo
        {{T::WaterTemp, T::SunRiseSet, T::Moon}, {T::Humidity, T::Wind, T::Pressure}},
        // GisMeteo_WAP
        {{T::Humidity, T::Wind, T::Pressure}, {T::MoonOneLine}},
        // Intellicast
        {{T::SunRiseSet, T::Moon}, {T::Humidity, T::Wind, T::Uv}},
        // AccuWeather
        {{T::SunRiseSet, T::Moon}, {T::Humidity, T::Wind, T::Uv}},
        // WetterCom
        {{T::Wind, T::Moon}},
        // MeteoNova
        {{T::SunRiseSet, T::Moon}, {T::Humidity, T::Wind, T::Pressure}},
        // Open-Meteo
        {{T::Uv, T::SunRiseSet, T::Moon}, {T::Humidity, T::Wind, T::Pressure}},
        // MET_Norway: as MeteoNova
        {{T::SunRiseSet, T::Moon}, {T::Humidity, T::Wind, T::Pressure}},
    };
    // An index outside the table falls back to the AccuWeather layout rather than reading past the
    // array.
    if (service < 0 || service >= static_cast<int>(std::size(kLayouts))) service = kAccuWeather;
    return kLayouts[service];
}

CCtrlExtInfo::CCtrlExtInfo(const PanelContext& context, const std::string& providerName,
                           const PeriodRecord& period, const DayRecord& day)
    : context_(context), service_(ServiceIndex(providerName)) {
    const SkinValues& skin = context_.skin;
    rowHeight_ = std::max(skin.ExtInfoPanelsHeight, 0);
    const int shadow = skin.BkgndPanelShadowDistance;
    const int height = rows() * rowHeight_;
    ControlDesc desc;
    // The bottom edge meets the top of the main menu bar: with a screen 800 high, a bar 80 high
    // and two rows of 60, y is 800 - 80 - 120 = 600; the shadow distance insets only the left
    // edge.
    desc.rect = MakeArea(shadow, context_.screenHeight - skin.MainMenuBarHeight - height,
                         context_.screenWidth - shadow, height);
    Init(desc);
    // The mask lets DrawLabel write text into the surface. The texts are filled even when no
    // surface could be made, so TileLines and the fields still work.
    RecreateSurface(true);
    FillTexts(period, day);
    if (!surface_) return;
    const std::vector<ExtTileRow>& layout = Layout(service_);
    for (size_t row = 0; row < layout.size(); ++row) {
        const int count = static_cast<int>(layout[row].size());
        // Integer division: with a width of 479 and three tiles, each tile is 159 wide, which
        // leaves the last 2 pixels of the row undrawn; any count other than 2 or 3 spans the full
        // width.
        const int width = count == 3 ? rect_.width / 3 : count == 2 ? rect_.width / 2 : rect_.width;
        for (int column = 0; column < count; ++column) {
            DrawTile(
                layout[row][static_cast<size_t>(column)],
                MakeArea(column * width, static_cast<int>(row) * rowHeight_, width, rowHeight_));
        }
    }
}

void CCtrlExtInfo::FillTexts(const PeriodRecord& period, const DayRecord& day) {
    const PeriodValues& v = period.values;
    const bool si = context_.siUnits;
    pressure = Number(v.pressure);
    humidity = WithUnit(v.humidity, " %");
    uvIndex = Number(v.uv);
    uvLevel = UvLevel(v.uv);
    windSpeed =
        WithUnit(v.windSpeed, si ? GetString("unitsMPS", " m/s") : GetString("unitsMPH", " mph"));
    // Codes 1..17 index the word table from 1, so 1 is calm and 2 is north; any other code, the
    // unknown value included, gives "?".
    windDirection = v.windDir >= 1 && v.windDir <= 17
                        ? GetString(kWindWords[v.windDir - 1].key, kWindWords[v.windDir - 1].text)
                        : kUnknown;
    // Below 1 the stored share counts from the full moon backwards.
    const int32_t p = day.moonPercentage;
    // For example, a stored -30 shows as "70 %" and 0 as "100 %"; values of 1 and over are shown
    // unchanged.
    moonPercentage = Known(p) ? std::to_string(p >= 1 ? p : p + 100) + " %" : kUnknown;
    moonAge = WithUnit(day.moonAge, GetString("unitsDays", " day(s)"));
    const int32_t w = day.waterTemp;
    // The value is shown in the stored unit without conversion. A "+" appears only before a
    // positive value in SI units, so 18 gives "+18°" in SI and "18°" otherwise.
    waterTemp = Known(w) ? std::string(w > 0 && si ? "+" : "") + std::to_string(w) + "°" : kUnknown;
    sunrise = ClockText(day.sunriseHour, day.sunriseMinute);
    sunset = ClockText(day.sunsetHour, day.sunsetMinute);
}

void CCtrlExtInfo::TileLines(ExtTile tile, std::string* first, std::string* second) const {
    // Cleared first so that single-line tiles leave it empty, which DrawTile uses to centre a
    // single line.
    second->clear();
    switch (tile) {
        case ExtTile::WaterTemp:
            *first = waterTemp;
            break;
        case ExtTile::SunRiseSet:
            *first = sunrise;
            *second = sunset;
            break;
        case ExtTile::Moon:
            *first = moonPercentage;
            *second = moonAge;
            break;
        case ExtTile::MoonOneLine:
            *first = moonPercentage + " / " + moonAge;
            break;
        case ExtTile::Humidity:
            *first = humidity;
            break;
        case ExtTile::Wind:
            *first = windDirection;
            *second = windSpeed;
            break;
        case ExtTile::Pressure:
            *first = pressure;
            *second = context_.siUnits ? GetString("unitsPressureMM", " mm")
                                       : GetString("unitsPressureIN", " in");
            break;
        case ExtTile::Uv:
            *first = uvIndex;
            *second = uvLevel;
            break;
    }
}

void CCtrlExtInfo::DrawTile(ExtTile tile, const Area& box) {
    const SkinValues& skin = context_.skin;
    std::string first, second;
    TileLines(tile, &first, &second);
    // One unknown part dims the whole tile: a wind tile with a known direction and an unknown
    // speed is dimmed.
    const bool dimmed =
        first.find('?') != std::string::npos || second.find('?') != std::string::npos;
    const int alpha = dimmed ? 128 : 255;
    if (CSurface* frame = ImageCache().GetImage("bkgnd_panel")) {
        DrawFrame(*frame, box.x, box.y, box.width, box.height,
                  std::clamp(skin.BkgndPanelMarginDX, 0, 255),
                  std::clamp(skin.BkgndPanelMarginDY, 0, 255), surface_.get(), alpha);
    }
    CSurface* icon = ImageCache().GetImage(IconOf(tile));
    int textLeft = box.x;
    if (icon) {
        const int x = box.x + context_.Scaled(6);
        // The icon is centred on the row height with rounding, so a 40-pixel icon in a 60-pixel
        // row starts 10 pixels below the tile's top.
        const int y = box.y + static_cast<int>((rowHeight_ - icon->Height()) / 2.0 + 0.5);
        ::Draw(*icon, x, y, surface_.get(), alpha);
        textLeft = x + icon->Width();
    }
    // Dimmed tiles keep only their background and icon.
    if (dimmed) return;
    const int textRight = box.x + box.width - skin.BkgndPanelShadowDistance - context_.Scaled(8);
    const FontDesc font = NormalLabelFont(context_.scale);
    const int top = box.y;
    const int bottom = box.y + box.height;
    // Two lines split the tile at its middle: the first sits on the bottom of the upper half and
    // the second at the top of the lower half, so they meet at the centre.
    if (!first.empty() && !second.empty()) {
        const int middle = top + box.height / 2;
        DrawLabel(*surface_, first, GdiRect{textLeft, top, textRight, middle}, font,
                  DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, skin);
        DrawLabel(*surface_, second, GdiRect{textLeft, middle, textRight, bottom}, font,
                  DT_SINGLELINE | DT_RIGHT, skin);
        return;
    }
    const std::string& line = first.empty() ? second : first;
    // A single line is centred vertically, and also horizontally when there is no icon to leave
    // room for.
    DrawLabel(*surface_, line, GdiRect{textLeft, top, textRight, bottom}, font,
              DT_SINGLELINE | DT_VCENTER | (icon ? DT_RIGHT : DT_CENTER), skin);
}
