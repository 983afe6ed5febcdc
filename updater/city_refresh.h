#pragma once
// The updater's work: refreshing cities through their plug-ins and searching a service.
#include <chrono>
#include <string>
#include <vector>

#include "platform/core/clock.h"

struct UpdaterOptions {
    std::string programFolder;  // where the plug-ins are
    std::chrono::milliseconds transferTimeout{std::chrono::minutes(10)};
    const Clock* clock = &SystemClock();
};

// Fetches the forecast of the city with this key name through its ProviderDLL and merges it into
// the forecast file; on success stores UpdateTime in the city's key and the product key. False
// with *error set when the city, its plug-in or its pages could not be had.
bool RefreshCity(const std::string& keyName, const UpdaterOptions& options, std::string* error);

// Key names of the cities whose bAutoUpdate is 1 (a city without the value takes part, as the
// program writes 1 for it), in the store's order.
std::vector<std::string> AutoUpdateCities();

struct FoundCity {
    std::string display;
    std::string id;
};
// Loads the plug-in whose provider name is providerName from the program folder and runs its
// search. False with *error set when no such plug-in exists or the search page could not be had.
bool SearchCities(const std::string& providerName, const std::string& query,
                  const UpdaterOptions& options, std::vector<FoundCity>* results,
                  std::string* error);
