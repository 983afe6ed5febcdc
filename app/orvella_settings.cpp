// The settings dialog opened from the main window, Select City and the adoption of a new city.
#include "app/orvella.h"

int COrvella::RunSettingsDialog(int) {
    return 0;
}

void COrvella::SelectCityCommand() {
    AdoptCity(RunSettingsDialog(kSettingsReplaceCity));
}

void COrvella::AdoptCity(int) {}
