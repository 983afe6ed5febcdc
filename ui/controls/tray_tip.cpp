/*
 * Builds the tray tip from the current location's name. When the shown period has a forecast, it
 * adds the header caption, the mean temperature and the footer's cloud and precipitation texts.
 */
#include "ui/controls/tray_tip.h"

#include "forecast/location_record.h"
#include "ui/controls/main_panels.h"

std::string BuildTrayTip(const LocationRecord* current, const MainPanels* panels) {
    if (current == nullptr) return "Nimbrelle";
    std::string tip = current->DisplayName();
    if (panels != nullptr && panels->periodAvailable()) {
        tip += "\n" + panels->header().caption() + ":";
        tip += "\n" + panels->temperature().meanText() + ", " + panels->footer().cloudText() +
               ", " + panels->footer().precipitationText();
    }
    return tip;
}
