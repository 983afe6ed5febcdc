#pragma once
// The five panels of the main screen as the main window holds them: header, temperature label,
// footer, message panel and navigation arrows, fed together whenever the shown period changes.
#include <functional>
#include <memory>
#include <string>

#include "ui/controls/fore_panel.h"
#include "ui/controls/main_footer.h"
#include "ui/controls/main_header.h"
#include "ui/controls/nav_arrows.h"
#include "ui/controls/panel_context.h"
#include "ui/controls/temp_label.h"

struct LocationRecord;

class MainPanels {
  public:
    // The header names no city and shows day 0, period 0; temperature and footer are hidden.
    explicit MainPanels(const PanelContext& context);

    // Feeds every panel from the location's day and model period (0..6, 0..3): header name and
    // captions, temperature and footer (visible only when the period has a forecast), arrows.
    // Then the tray tip is rebuilt and handed to onTrayTip.
    void Show(const LocationRecord& location, int day, int period);
    // The header's name only (after a rename), tip rebuilt.
    void SetCity(const LocationRecord& location);
    // New settings (units, date display and picture): texts are redone at the next Show.
    void SetContext(const PanelContext& context);

    // The panels over the scene at the given alpha (0..255): header, temperature, footer,
    // arrows.
    void Draw(int alpha);
    // The message panel of a period without forecast, at its cell's origin on screen.
    void DrawNoData(int x, int y) { forePanel_->DrawAt(x, y); }

    // True when the shown period has a forecast (temperature and footer visible).
    bool periodAvailable() const { return available_; }
    const std::string& trayTip() const { return trayTip_; }
    // Told the new tip after every change of the panels.
    std::function<void(const std::string& tip)> onTrayTip;

    CCtrlMainHeader& header() { return *header_; }
    CCtrlTemp& temperature() { return *temp_; }
    CCtrlMainFooter& footer() { return *footer_; }
    CCtrlForePanel& forePanel() { return *forePanel_; }
    NavArrows& arrows() { return *arrows_; }
    const CCtrlMainHeader& header() const { return *header_; }
    const CCtrlTemp& temperature() const { return *temp_; }
    const CCtrlMainFooter& footer() const { return *footer_; }
    const PanelContext& context() const { return context_; }

  private:
    void RebuildTrayTip(const LocationRecord& location);

    PanelContext context_;
    std::unique_ptr<CCtrlMainHeader> header_;
    std::unique_ptr<CCtrlTemp> temp_;
    std::unique_ptr<CCtrlMainFooter> footer_;
    std::unique_ptr<CCtrlForePanel> forePanel_;
    std::unique_ptr<NavArrows> arrows_;
    std::string cityName_;
    bool available_ = false;
    std::string trayTip_ = "Nimbrelle";
};
