#pragma once
// The extended information screen: over the main screen's picture the header grows into its
// extended form, the footer slides away leaving its band under the header, and the main bar
// rises from the bottom with the grid of extra values and the last-update line above it. The
// main bar leads to settings, the report, an update, the cities and exit; what the user chose
// comes back as a change mask that the main window applies after the screen has closed.
#include <cstdint>
#include <functional>
#include <string>

#include "forecast/day_record.h"
#include "graphics/surface.h"
#include "platform/core/system_time.h"
#include "ui/controls/ctrl_ext_info.h"
#include "ui/controls/ctrl_last_update.h"
#include "ui/controls/ctrl_main_bar.h"
#include "ui/controls/main_footer.h"
#include "ui/controls/main_header.h"
#include "ui/controls/nav_arrows.h"
#include "ui/controls/panel_context.h"
#include "ui/dialogs/cdlg_lite.h"

// What the main bar's buttons start; each runs its own dialog and returns when it has closed.
struct ExtInfoActions {
    // The settings dialog in full mode: its result bits (0 when nothing changed).
    std::function<int()> settings;
    // The report dialog: the chosen 1-based day, 0 for none. Empty: there is no forecast.
    std::function<int()> report;
    // The settings dialog asking for a new city: 1 when it stored one.
    std::function<int()> addCity;
    // Asks the main window to close.
    std::function<void()> exit;
};

// The settings dialog's result bits as change-mask bits.
uint32_t ChangeMaskFromSettings(int settingsResult);

class CDlgExtInfo : public CDlgLite {
  public:
    static constexpr int kAnimationMs = 400;

    // The panels are the main window's; they return to their main-screen form when the screen
    // has closed.
    CDlgExtInfo(const PanelContext& context, const PeriodRecord& period, const DayRecord& day,
                const std::string& providerName, const SystemTime& lastUpdate,
                CCtrlMainHeader& header, CCtrlMainFooter& footer, NavArrows& arrows,
                ExtInfoActions actions);
    // Plays the closing animation unless the screen closed by reorientation or the program is
    // closing.
    ~CDlgExtInfo() override;

    // Opening animation, then the modal loop.
    void Run();
    // The screen while it runs, else null (for the main window's tests).
    static CDlgExtInfo* Running();
    uint32_t mask() const { return mask_; }
    int chosenDay() const { return chosenDay_; }

    CCtrlMainBar& mainBar() { return bar_; }
    CCtrlExtInfo& grid() { return grid_; }
    CCtrlLastUpdate& lastUpdate() { return line_; }

    void PrepareBackground() override;
    void FadeOut() override;
    void Present() override;
    intptr_t OnInitDialog(platform::Window* window) override;
    intptr_t OnLButtonDown(uintptr_t keys, intptr_t point) override;
    intptr_t OnLButtonUp(uintptr_t keys, intptr_t point) override;

  private:
    // One step of the animations: t = 0 main screen, 1 extended screen.
    void SetProgress(double t);
    void Redraw();
    // The change mask of the cities button; 0 keeps the screen open.
    uint32_t RunCities();

    PanelContext context_;
    CSurface background_;
    CSurface headerSnapshot_;
    CCtrlMainBar bar_;
    CCtrlMainHeader& header_;
    CCtrlMainFooter& footer_;
    NavArrows& arrows_;
    CCtrlExtInfo grid_;
    CCtrlLastUpdate line_;
    int screenHeight_ = 0;
    int footerY_ = 0;
    ExtInfoActions actions_;
    uint32_t mask_ = 0;
    int chosenDay_ = 0;
    bool opened_ = false;
};
