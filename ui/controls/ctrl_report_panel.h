#pragma once
// One day of the report: a tile a quarter of the screen wide with the date, the short weekday
// name, a small picture of the day's weather made of thumbnail layers, and the temperature.
// Today's tile has the light background. The tiles start beyond the right edge of the screen
// and the report scrolls them in.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/system_time.h"
#include "ui/controls/control.h"
#include "ui/controls/panel_context.h"

class CCtrlReportPanel : public CButton {
  public:
    // index: the tile's position in the row; date: the day element's date (parsed from its
    // name); the values as the forecast file holds them (temperature in degrees Celsius, -666
    // unknown).
    CCtrlReportPanel(const PanelContext& context, int index, const SystemTime& date,
                     int temperature, int clouds, int precipitation, int stormRain, int stormSnow);

    void Compose(CSurface* target) override;
    // The button drawing, only while visible and with a surface.
    void Draw() override;

    const SystemTime& date() const { return date_; }
    bool today() const { return today_ != 0; }
    // The temperature as the tile shows it; empty when unknown.
    const std::string& temperatureText() const { return temperatureText_; }

  private:
    PanelContext context_;
    int32_t temperature_ = -666;
    uint32_t clouds_ = 0;
    uint32_t precipitation_ = 0;
    uint32_t stormRain_ = 0;
    uint32_t stormSnow_ = 0;
    SystemTime date_;
    uint32_t today_ = 0;
    std::string temperatureText_;
};

// The thumbnail layers of a day's picture, bottom to top: the sun (not for cloud class 0 or 4),
// the clouds (classes 2, 3, 4), the precipitation (classes 2 to 5), the storm (lightning, or the
// snowstorm when the snow-storm flag is set).
std::vector<std::string> ReportThumbnailLayers(int clouds, int precipitation, int stormRain,
                                               int stormSnow);
// The tile's temperature: in Fahrenheit without SI units, with "+" before a positive value in
// SI units, then "°"; empty for -666.
std::string ReportTemperatureText(int celsius, bool siUnits);
