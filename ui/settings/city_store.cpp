/*
 * Checks a chosen city's name and writes it to the user's registry. The provider, plug-in and
 * identifier go under a key named after the city, and then LocationName is switched to it. A
 * failed write removes the key only if this call created it. A replace deletes the previous city's
 * key only after every write succeeded.
 */
#include "ui/settings/city_store.h"

#include <algorithm>
#include <vector>

#include "common/registry.h"

bool CityNameUsable(const std::string& name) {
    // The 255 limit counts bytes of the string, not characters.
    if (name.empty() || name.size() > 255) return false;
    // A name of blanks alone is refused; leading or trailing blanks are kept.
    if (name.find_first_not_of(' ') == std::string::npos) return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // A backslash would split the key path. Bytes below 0x20 and 0x7F are control characters.
        if (c == '\\' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

CityStoreResult StoreCity(const CityChoice& choice, bool replace) {
    if (!CityNameUsable(choice.name)) return CityStoreResult::BadName;
    if (choice.locationId.empty()) return CityStoreResult::NoIdentifier;
    const HKEY user = HKEY_CURRENT_USER;
    std::string previous;
    // The previous name is read before LocationName is overwritten. Whether that read succeeded
    // decides if there is anything to replace.
    const bool hadCity = RegReadString(user, kProductKey, "LocationName", &previous);

    const std::string key = kLocationsKey + choice.name;
    std::vector<std::string> cities;
    RegEnumSubkeys(user, kLocationsKey, &cities);
    // The clean-up after a failed write deletes the key only when it was not there before this
    // call.
    const bool keyExisted = std::find(cities.begin(), cities.end(), choice.name) != cities.end();
    // LocationName last: until it is written it still names the city shown now.
    const bool written = RegWriteString(user, key, "ProviderName", choice.providerName) &&
                         RegWriteString(user, key, "ProviderDLL", choice.providerPath) &&
                         RegWriteString(user, key, "LocationID", choice.locationId) &&
                         RegWriteString(user, kProductKey, "LocationName", choice.name);
    if (!written) {
        if (!keyExisted) RegDeleteSubkey(user, key);  // no half-written city stays behind
        return CityStoreResult::WriteFailed;
    }
    // Adding a city, or choosing the current city again, leaves every existing key in place.
    if (replace && hadCity && previous != choice.name)
        RegDeleteSubkey(user, kLocationsKey + previous);
    return CityStoreResult::Stored;
}
