#pragma once
// Storing the city the user picked from the search results: its key under Locations with the
// provider and the identifier, and LocationName.
#include <string>

struct CityChoice {
    std::string name;          // the search result's text: the key name
    std::string providerName;  // the server's name
    std::string providerPath;  // its plug-in file
    std::string locationId;    // the provider's identifier of the result
};

enum class CityStoreResult {
    Stored,
    BadName,       // the name cannot be a key name (CityNameUsable)
    NoIdentifier,  // the provider knows no identifier for it
    WriteFailed,   // the store refused a write; the current city is still there
};

// A search result's text becomes a key name and a forecast element name: it must not be
// empty or all blanks, hold "\" or a control character, or be longer than 255 bytes.
bool CityNameUsable(const std::string& name);

// Adds the city (replace false) or replaces the current one (LocationName) with it. The new key
// and LocationName are written first; the old city's key is deleted last, and only when its
// name differs, so that a failed write never loses the current city.
CityStoreResult StoreCity(const CityChoice& choice, bool replace);
