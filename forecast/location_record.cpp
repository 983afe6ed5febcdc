/*
 * Builds a record that starts as the placeholder (cleared days, placeholder text, product key) and
 * becomes a city when a key name is given, reading its provider and alias from the city's key.
 */
#include "forecast/location_record.h"

#include <cstdint>

#include "common/registry.h"
#include "forecast/forecast_model.h"
#include "forecast/period_scheme.h"

LocationRecord MakeLocationRecord(const std::string& keyName, const std::string& placeholderText) {
    LocationRecord record;
    ClearDays(record.days);
    record.keyName = placeholderText;
    record.keyPath = kProductKey;
    if (keyName.empty()) return record;

    record.noCity = false;
    record.keyName = keyName;
    record.keyPath = kLocationsKey + keyName;
    RegReadString(HKEY_CURRENT_USER, record.keyPath, "ProviderName", &record.providerName);
    RegReadString(HKEY_CURRENT_USER, record.keyPath, "LocationAlias", &record.alias);
    record.rotatedPeriods = UsesRotatedPeriods(record.providerName);
    uint32_t autoUpdate = 0;
    // bAutoUpdate is written as 1 only when it cannot be read.
    if (!RegReadDword(HKEY_CURRENT_USER, record.keyPath, "bAutoUpdate", &autoUpdate))
        RegWriteDword(HKEY_CURRENT_USER, record.keyPath, "bAutoUpdate", 1);
    return record;
}
