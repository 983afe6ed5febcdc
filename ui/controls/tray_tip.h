#pragma once
// The tray icon's tip: the city and, when the shown period has a forecast, what the panels say.
#include <string>

struct LocationRecord;
class MainPanels;

// "Nimbrelle" without a current location; else its display name, and with a forecast for the
// shown period: "\n<caption>:\n<temperature>, <clouds>, <precipitation>".
std::string BuildTrayTip(const LocationRecord* current, const MainPanels* panels);
