/*
 * Keeps the city records in step with the settings store: LoadAll rebuilds them from the Locations
 * subkeys, while SelectCurrent, AddCurrent and ReplaceCurrent read LocationName to pick, append or
 * swap the current record, each falling back to UsePlaceholder when LocationName cannot be read.
 * The placeholder lives outside records_, so it is never listed or erased.
 */
#include "forecast/location_list.h"

#include <algorithm>

#include "common/registry.h"

LocationList::LocationList(std::string placeholderText)
    : placeholderText_(std::move(placeholderText)) {}

bool LocationList::ReadLocationName(std::string* name) {
    return RegReadString(HKEY_CURRENT_USER, kProductKey, "LocationName", name);
}

void LocationList::Append(const std::string& keyName) {
    records_.push_back(
        std::make_unique<LocationRecord>(MakeLocationRecord(keyName, placeholderText_)));
    // current_ points at the heap record the unique_ptr owns, so later growth of records_ does not
    // move it.
    current_ = records_.back().get();
    placeholder_.reset();
}

void LocationList::LoadAll() {
    // Cleared first, since it may point at a record that clear() destroys.
    current_ = nullptr;
    records_.clear();
    std::vector<std::string> names;
    // The Locations key without its trailing separator.
    std::string key = kLocationsKey;
    key.pop_back();
    RegEnumSubkeys(HKEY_CURRENT_USER, key, &names);
    for (const std::string& name : names) {
        // An empty name would make a placeholder record.
        if (name.empty()) continue;
        records_.push_back(
            std::make_unique<LocationRecord>(MakeLocationRecord(name, placeholderText_)));
    }
}

bool LocationList::SelectCurrent() {
    std::string name;
    if (!ReadLocationName(&name)) return UsePlaceholder();
    // The same city is already showing, so this reports no change; the placeholder never matches
    // because of noCity.
    if (current_ && !current_->noCity && current_->keyName == name) return false;
    for (const auto& record : records_) {
        if (record->keyName == name) {
            current_ = record.get();
            placeholder_.reset();
            return true;
        }
    }
    return UsePlaceholder();
}

bool LocationList::AddCurrent() {
    std::string name;
    if (!ReadLocationName(&name)) return UsePlaceholder();
    Append(name);
    return true;
}

bool LocationList::ReplaceCurrent() {
    std::string name;
    if (!ReadLocationName(&name)) return UsePlaceholder();
    // When the placeholder is current nothing is found, so nothing is erased.
    auto it = std::find_if(records_.begin(), records_.end(),
                           [this](const auto& record) { return record.get() == current_; });
    if (it != records_.end()) records_.erase(it);
    current_ = nullptr;
    Append(name);
    return true;
}

bool LocationList::UsePlaceholder() {
    current_ = nullptr;
    if (!placeholder_)
        placeholder_ = std::make_unique<LocationRecord>(MakeLocationRecord("", placeholderText_));
    current_ = placeholder_.get();
    return true;
}

void LocationList::WriteUpdateTime(const Clock& clock) const {
    if (!current_ || current_->noCity) return;
    const SystemTime now = clock.LocalNow();
    RegWriteBinary(HKEY_CURRENT_USER, current_->keyPath, "UpdateTime", &now, sizeof now);
}

SystemTime LocationList::ReadUpdateTime() const {
    SystemTime time{};
    if (!current_ || current_->noCity) return time;
    uint32_t size = sizeof time;
    // A value of another size counts as missing.
    if (!RegReadBinary(HKEY_CURRENT_USER, current_->keyPath, "UpdateTime", &time, &size) ||
        size != sizeof time)
        time = SystemTime{};
    return time;
}
