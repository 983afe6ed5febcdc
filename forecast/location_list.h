#pragma once
// The user's cities as the program holds them: one record per subkey of the Locations key, in
// the order the settings store lists them (additions and replacements go to the end), and the
// current record, which is the placeholder while no city is selected. The product key's
// LocationName names the current city.
#include <memory>
#include <string>
#include <vector>

#include "forecast/location_record.h"
#include "platform/core/clock.h"
#include "platform/core/system_time.h"

class LocationList {
  public:
    // placeholderText names the placeholder record (the translated "statusCityUndef" text).
    explicit LocationList(std::string placeholderText = kPlaceholderCityText);

    // Rebuilds the list from the settings store; no record is current afterwards.
    void LoadAll();
    // Makes the city named by LocationName current (the placeholder when it is missing or names
    // no listed city). True when the current record changed, and always for the placeholder: the
    // caller then shows it again (and offers the city choice).
    bool SelectCurrent();
    // Appends a record for LocationName (a city just added) and makes it current. True.
    bool AddCurrent();
    // Removes the current record and appends one for LocationName (the city that replaced it),
    // making it current. True.
    bool ReplaceCurrent();
    // Makes the placeholder current, creating it when needed. True.
    bool UsePlaceholder();

    // The current record; null only before the first selection.
    LocationRecord* Current() const { return current_; }
    const std::vector<std::unique_ptr<LocationRecord>>& Records() const { return records_; }
    bool HasPlaceholder() const { return placeholder_ != nullptr; }

    // Stores the clock's local time as the current city's UpdateTime (not for the placeholder).
    void WriteUpdateTime(const Clock& clock = SystemClock()) const;
    // The current city's UpdateTime; all zero when missing.
    SystemTime ReadUpdateTime() const;

  private:
    // LocationName of the product key; false when missing.
    static bool ReadLocationName(std::string* name);
    void Append(const std::string& keyName);

    std::string placeholderText_;
    std::vector<std::unique_ptr<LocationRecord>> records_;
    std::unique_ptr<LocationRecord> placeholder_;
    LocationRecord* current_ = nullptr;
};
