#pragma once
// The footer of the main screen: the weather of the shown period in words, clouds above and
// precipitation below. Its extended form is a darker band under the extended screen's header.
#include <memory>
#include <string>

#include "graphics/surface.h"
#include "ui/controls/control.h"
#include "ui/controls/panel_context.h"

class CCtrlMainFooter : public CControl {
  public:
    // Hidden until the main window shows it.
    CCtrlMainFooter(const PanelContext& context, int clouds, int precipitation, bool stormRain,
                    bool stormSnow);

    // Cloud class 1..4 and precipitation class 1..5 give their words, anything else "?"; the
    // storms are appended to the precipitation, rain storm first.
    void SetWeather(int clouds, int precipitation, bool stormRain, bool stormSnow);
    void Compose(CSurface* target) override;
    void Draw() override { Draw(false); }
    void Draw(bool extended);

    const std::string& cloudText() const { return cloudText_; }
    const std::string& precipitationText() const { return precipitationText_; }
    const Area& extendedRect() const { return extendedRect_; }
    const CSurface* extendedSurface() const { return extendedSurface_.get(); }

  private:
    PanelContext context_;
    Area extendedRect_;
    std::unique_ptr<CSurface> extendedSurface_;
    std::string cloudText_;
    std::string precipitationText_;
};
