#include "forecast/forecast_layout.h"

#include <cstdio>

std::string DateElementName(const SystemTime& date) {
    char name[40];
    std::snprintf(name, sizeof name, "day_%u.%u.%04u", date.day, date.month, date.year);
    return name;
}

std::string PeriodElementName(int period) {
    return "dot" + std::to_string(period);
}
