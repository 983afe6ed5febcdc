#pragma once
// The grid of small tiles on the extended information screen: the values of the shown period and
// day that the main screen leaves out. Which tiles appear depends on the service that delivered
// the forecast; a value the service did not give shows as a dimmed tile.
#include <string>
#include <vector>

#include "forecast/day_record.h"
#include "ui/controls/control.h"
#include "ui/controls/panel_context.h"

// What a tile shows.
enum class ExtTile { WaterTemp, SunRiseSet, Moon, MoonOneLine, Humidity, Wind, Pressure, Uv };

// One row of tiles, all of the same width (the grid width divided by the row's tile count).
using ExtTileRow = std::vector<ExtTile>;

class CCtrlExtInfo : public CControl {
  public:
    // Services by index; a name not in the table gets the AccuWeather layout.
    enum Service {
        kGisMeteo = 0,
        kGisMeteoWap = 1,
        kIntellicast = 2,
        kAccuWeather = 3,
        kWetterCom = 4,
        kMeteoNova = 5,
        kOpenMeteo = 6,
        kMetNorway = 7,
    };
    static int ServiceIndex(const std::string& providerName);
    // The rows of tiles of a service, top row first.
    static const std::vector<ExtTileRow>& Layout(int service);

    // Texts are fixed here; the grid is drawn once into its own surface.
    CCtrlExtInfo(const PanelContext& context, const std::string& providerName,
                 const PeriodRecord& period, const DayRecord& day);

    // The grid is drawn once at construction; there is nothing to recompose.
    void Compose(CSurface*) override {}

    int service() const { return service_; }
    int rows() const { return static_cast<int>(Layout(service_).size()); }
    // The tile's two lines (the second may be empty).
    void TileLines(ExtTile tile, std::string* first, std::string* second) const;

    // Fields in display order; "?" when unknown.
    std::string pressure, humidity, sunset, sunrise, windSpeed, windDirection, moonPercentage,
        moonAge, uvIndex, uvLevel, waterTemp;

  private:
    void FillTexts(const PeriodRecord& period, const DayRecord& day);
    void DrawTile(ExtTile tile, const Area& box);

    PanelContext context_;
    int service_ = kAccuWeather;
    int rowHeight_ = 0;
};
