#pragma once
// The updater's work: refreshing cities through their plug-ins and searching a service.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/system_time.h"

struct UpdaterOptions {
    std::string programFolder;  // where the plug-ins are
    std::chrono::milliseconds transferTimeout{std::chrono::minutes(10)};
    const Clock* clock = &SystemClock();
};

// Fetches the forecast of the city with this key name through its ProviderDLL and merges it into
// the forecast file; on success stores startedAt (the run's start) as the city's UpdateTime.
// False with *error set when the city, its plug-in or its pages could not be had.
bool RefreshCity(const std::string& keyName, const UpdaterOptions& options,
                 const SystemTime& startedAt, std::string* error);

struct RefreshRun {
    int successes = 0;
    int failures = 0;
};
// One updater run. The time it starts is stored first as the product key's UpdateTime, also
// when no city is due or every refresh fails (the program's schedule then waits a whole
// interval before it starts the updater again), and it is each refreshed city's UpdateTime: an
// interval counts from the start of the run that filled it, so runs do not drift later by their
// own length. Each failure's text goes to report.
RefreshRun RefreshCities(const std::vector<std::string>& cities, const UpdaterOptions& options,
                         const std::function<void(const std::string&)>& report);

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
