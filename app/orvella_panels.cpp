// The main-screen panels of the main window: built from its settings for the display area, fed
// the shown day and period, and the tray tip that follows them.
#include "app/orvella.h"
#include "app/screen_record.h"
#include "skin/skin_selection.h"

PanelContext COrvella::MakePanelContext() const {
    PanelContext context;
    context.screenWidth = pageWidth_;
    context.screenHeight = pageHeight_;
    context.scale = TheScreen().scale;
    context.skin = GetSkinValues();
    context.siUnits = siUnits_;
    context.dateExt = extendedDate_;
    context.dateFormat = dateFormat_;
    return context;
}

void COrvella::BuildPanels() {
    panels_ = std::make_unique<MainPanels>(MakePanelContext());
    panels_->onTrayTip = [this](const std::string& tip) {
        if (trayAdded_) tray_.SetTip(tip);
    };
    panels_->arrows().setCursor = [this](bool hand) {
        if (window_)
            window_->SetCursorShape(hand ? platform::CursorShape::Hand
                                         : platform::CursorShape::Arrow);
    };
    ShowPanels(nav_.day(), nav_.period());
}

void COrvella::ShowPanels(int day, int period) {
    const LocationRecord* current = locations_.Current();
    if (!panels_ || current == nullptr) return;
    panels_->Show(*current, day, period);
}
