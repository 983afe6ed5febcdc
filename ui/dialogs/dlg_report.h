#pragma once
// The report: the current city's stored days as a row of tiles that the finger scrolls
// sideways, with inertia and a spring-back at the ends. Arrows fade in while more tiles lie
// beyond an edge. A tap on today's or a later tile chooses that day and closes the report;
// the right soft key removes the past days from the forecast file; the line above the soft
// keys names the weather service and opens its web site.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forecast/location_record.h"
#include "ui/controls/ctrl_report_panel.h"
#include "ui/controls/panel_context.h"
#include "ui/dialogs/cdlg.h"
#include "ui/dialogs/service_link.h"

class CDlgReport : public CDlg {
  public:
    // The service's line: underlined, centred in the strip above the soft keys.
    class CCtrlHyperlink : public CButton {
      public:
        CCtrlHyperlink(const std::string& text, int y, int screenWidth, float scale);
        void Compose(CSurface* target) override;
        const std::string& text() const { return text_; }

      private:
        std::string text_;
        float scale_ = 1.0f;
    };

    // Runs the report of the location (context: display area, scale, units and clock) and
    // returns the chosen day: 1 for today ... 7 for today + 6, 0 for none.
    static int Run(const LocationRecord& location, const PanelContext& context);

    CDlgReport(const LocationRecord& location, const PanelContext& context);
    ~CDlgReport() override;

    intptr_t OnLButtonDown(uintptr_t keys, intptr_t point) override;
    intptr_t OnLButtonUp(uintptr_t keys, intptr_t point) override;
    intptr_t OnMouseMove(uintptr_t keys, intptr_t point) override;
    // A wheel turn moves the row as the arrow keys do.
    intptr_t OnMouseWheel(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnKeyDown(uint32_t key, intptr_t lParam) override;
    void Redraw() override;
    void OnTimer() override;
    // Removes the past days from the forecast file and builds the row again.
    void OnRightSoftKey() override;

    // Reads the city's days from the forecast file into the row of tiles and sets the limits
    // the row comes to rest within.
    void BuildPanels();

    const std::vector<std::unique_ptr<CCtrlReportPanel>>& reportPanels() const { return panels_; }
    int todayIndex() const { return todayIndex_; }
    int leftLimit() const { return inertia_.contentTop; }
    int rightLimit() const { return inertia_.contentBottom; }
    CCtrlHyperlink& hyperlink() { return *hyperlink_; }
    const ServiceLink& link() const { return link_; }
    int leftArrowOpacity() const { return leftOpacity_; }
    int rightArrowOpacity() const { return rightOpacity_; }

  private:
    // The day a tile stands for: 1 for today ... 7 for today + 6, else 0 (past days, days
    // beyond the week, a clock that moved).
    int DayNumberOf(const CCtrlReportPanel& panel) const;
    void MoveRow(int dx);
    bool ArrowFading() const;

    std::string serviceName_;
    std::string keyName_;
    PanelContext context_;
    CSurface* leftArrow_ = nullptr;
    CSurface* rightArrow_ = nullptr;
    int leftArrowX_ = 0, rightArrowX_ = 0, arrowY_ = 0;
    int leftOpacity_ = 0, rightOpacity_ = 0;
    int todayIndex_ = -1;
    bool pendingScroll_ = false;
    std::unique_ptr<CCtrlHyperlink> hyperlink_;
    ServiceLink link_;
    std::vector<std::unique_ptr<CCtrlReportPanel>> panels_;
    bool drag_ = false;
};

// The report's chosen-day cell: 0 none, 1 ... 7 the day chosen in the last run.
int ReportChosenDay();

// How a web address is opened: by default with the desktop's handler. Tests replace it.
using OpenAddressFunction = std::function<void(const std::string& address)>;
void SetOpenAddressFunction(OpenAddressFunction open);
