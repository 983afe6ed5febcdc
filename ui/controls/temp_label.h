#pragma once
// The large temperature label at the left of the main screen.
#include <string>

#include "ui/controls/control.h"
#include "ui/controls/panel_context.h"

// "?" for the no-value mark (-666), else the value with "°" and, in SI units, "+" before a
// positive value.
std::string TemperatureText(int value, bool siUnits);

class CCtrlTemp : public CControl {
  public:
    // Hidden until the main window shows it.
    CCtrlTemp(const PanelContext& context, int mean, int low, int high);

    void SetTemperatures(int mean, int low, int high);
    void SetContext(const PanelContext& context) { context_ = context; }
    void Compose(CSurface* target) override;

    const std::string& meanText() const { return mean_; }
    const std::string& lowText() const { return low_; }
    const std::string& highText() const { return high_; }

  private:
    PanelContext context_;
    std::string mean_;
    std::string low_;
    std::string high_;
};
