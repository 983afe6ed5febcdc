#pragma once
// A city of the user's list as the program holds it: its registry key, its provider and its
// seven-day forecast. The placeholder record stands in while no city is selected.
#include <string>

#include "forecast/day_record.h"

// English text of the placeholder's name (language key "statusCityUndef").
inline constexpr const char* kPlaceholderCityText = "THE CITY ISN'T SELECTED";
inline constexpr const char* kPlaceholderCityTextKey = "statusCityUndef";

struct LocationRecord {
    WeekRecords days;          // today and the next six days
    bool noCity = true;        // true only for the placeholder
    std::string providerName;  // ProviderName of the city; empty for the placeholder
    std::string keyName;       // the city's key name, its identity; the placeholder's text
    std::string alias;         // LocationAlias; empty when none
    std::string keyPath;       // kLocationsKey + key name; the product key for the placeholder
    // Provider uses the rotated period scheme (dot3, the night, shown first); see
    // UsesRotatedPeriods.
    bool rotatedPeriods = false;

    // The alias when it is not empty, else the key name.
    const std::string& DisplayName() const { return alias.empty() ? keyName : alias; }
};

// Makes the record of the city with that key name, reading ProviderName and LocationAlias from
// its key and writing bAutoUpdate = 1 when missing. An empty key name makes the placeholder,
// named placeholderText. The days are cleared.
LocationRecord MakeLocationRecord(const std::string& keyName,
                                  const std::string& placeholderText = kPlaceholderCityText);
