/*
 * Carries out the updater's refresh and search through provider plug-ins. A city refresh loads the
 * plug-in named in the city's ProviderDLL value and requests the forecast. It then blocks on a
 * TransferWaiter until the transfer ends or the timeout passes, lets the plug-in parse into the
 * forecast file and checks that the file changed. Each failure becomes one line of text through
 * Fail and StatusText. Search loads plug-ins from the program folder until one reports the wanted
 * provider name, then reads its result list through CollectedList.
 */
#include "updater/city_refresh.h"

#include "platform/core/file_version.h"

#include "common/http_transfer.h"
#include "common/registry.h"
#include "forecast/forecast_document.h"
#include "providers/provider_module.h"
#include "updater/transfer_waiter.h"

namespace {

// For kHttpBadStatus the transfer's lastError is shown as the HTTP code: 429 gives the limit text,
// 400 or 403 the refusal text, and a null transfer shows 0.
std::string StatusText(uint32_t status, const HttpTransfer* transfer) {
    switch (status) {
        case kHttpNothingToDo:
            return "there was nothing to fetch";
        case kHttpNotSent:
            return "the service could not be reached";
        case kHttpIncomplete:
            return "a page arrived incomplete";
        case kHttpBadStatus: {
            const uint32_t code = transfer ? transfer->lastError.load() : 0;
            if (code == 429) return "the service refused the request: limit reached (HTTP 429)";
            if (code == 400 || code == 403)
                return "the service refused the request (HTTP " + std::to_string(code) + ")";
            return "the service answered with HTTP status " + std::to_string(code);
        }
        case kHttpAborted:
            return "the transfer was stopped";
        default:
            return "the transfer failed (status " + std::to_string(status) + ")";
    }
}

// Receives the plug-in's search results through ISearchResultList so they can be read back as
// strings; a null entry becomes an empty string.
class CollectedList : public ISearchResultList {
  public:
    void ResetContent() override { items.clear(); }
    void AddString(const char* text) override { items.emplace_back(text ? text : ""); }
    std::vector<std::string> items;
};

// Always returns false, so each failure path ends in a single return; a null error pointer just
// drops the text.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

std::vector<std::string> AutoUpdateCities() {
    std::vector<std::string> names, chosen;
    RegEnumSubkeys(HKEY_CURRENT_USER, kLocationsKey, &names);
    for (const std::string& name : names) {
        // Starts at 1, the value for a city without bAutoUpdate; any other stored value, 0 or 2
        // alike, leaves the city out.
        uint32_t autoUpdate = 1;
        RegReadDword(HKEY_CURRENT_USER, kLocationsKey + name, "bAutoUpdate", &autoUpdate);
        if (autoUpdate == 1) chosen.push_back(name);
    }
    return chosen;
}

bool RefreshCity(const std::string& keyName, const UpdaterOptions& options,
                 const SystemTime& startedAt, std::string* error) {
    const std::string cityKey = kLocationsKey + keyName;
    std::string stored;
    // An empty key name would address the Locations key itself, so it gets the missing-city error.
    if (keyName.empty() || !RegReadString(HKEY_CURRENT_USER, cityKey, "ProviderDLL", &stored))
        return Fail(error, "city \"" + keyName + "\": no such city or no weather plug-in set");

    ProviderModule module;
    std::string why;
    if (!module.Load(stored, &why, options.programFolder))
        return Fail(error, "city \"" + keyName + "\": cannot load its plug-in (" + why + ")");
    // The provider comes from module, which stays loaded until this function returns.
    IWeatherProvider* provider = module.provider();

    TransferWaiter waiter;
    HttpTransfer* transfer = provider->RequestForecast(waiter.target(), keyName.c_str());
    // A null transfer means the plug-in started nothing, reported as a missing LocationID.
    if (!transfer)
        return Fail(error, "city \"" + keyName + "\": no location identifier (LocationID) stored");
    const auto status = waiter.WaitFinal(transfer, options.transferTimeout);
    // An empty result means the timeout passed; Abort stops the plug-in's transfer before the
    // module goes out of scope.
    if (!status) {
        provider->Abort();
        return Fail(error, "city \"" + keyName + "\": the service did not answer in time");
    }
    if (*status != kHttpComplete)
        return Fail(error, "city \"" + keyName + "\": " + StatusText(*status, transfer));

    const std::string forecastPath = ForecastFilePath();
    // ParseForecast reports nothing, so success is judged by the forecast file: it must exist
    // afterwards with a version different from the one before the parse.
    const platform::FileVersion before = platform::VersionOf(forecastPath);
    provider->ParseForecast();
    const platform::FileVersion after = platform::VersionOf(forecastPath);
    if (!after.exists || after == before)
        return Fail(error, "city \"" + keyName + "\": the forecast file could not be written");

    // Written only after success, so a failed city keeps its previous UpdateTime.
    RegWriteBinary(HKEY_CURRENT_USER, cityKey, "UpdateTime", &startedAt, sizeof startedAt);
    return true;
}

RefreshRun RefreshCities(const std::vector<std::string>& cities, const UpdaterOptions& options,
                         const std::function<void(const std::string&)>& report) {
    const SystemTime started = options.clock->LocalNow();
    RegWriteBinary(HKEY_CURRENT_USER, kProductKey, "UpdateTime", &started, sizeof started);
    RefreshRun run;
    // Cities run one after another, and a failed city does not stop the rest.
    for (const std::string& city : cities) {
        std::string error;
        if (RefreshCity(city, options, started, &error)) {
            ++run.successes;
        } else {
            ++run.failures;
            if (report) report(error);
        }
    }
    return run;
}

bool SearchCities(const std::string& providerName, const std::string& query,
                  const UpdaterOptions& options, std::vector<FoundCity>* results,
                  std::string* error) {
    for (const std::string& path : FindProviderModules(options.programFolder)) {
        ProviderModule module;
        // Plug-ins that fail to load or name another provider are skipped; the first match
        // returns, whatever its outcome.
        if (!module.Load(path, nullptr, options.programFolder)) continue;
        IWeatherProvider* provider = module.provider();
        const char* name = provider->GetProviderName();
        if (!name || providerName != name) continue;

        TransferWaiter waiter;
        HttpTransfer* transfer = provider->RequestSearch(waiter.target(), query.c_str());
        if (!transfer) return Fail(error, "nothing to search for");
        const auto status = waiter.WaitFinal(transfer, options.transferTimeout);
        if (!status) {
            provider->Abort();
            return Fail(error, "search \"" + query + "\": the service did not answer in time");
        }
        if (*status != kHttpComplete)
            return Fail(error, "search \"" + query + "\": " + StatusText(*status, transfer));
        CollectedList list;
        provider->FillSearchResults(&list);
        // The plug-in turns each display text back into its location id; results are appended, not
        // cleared, and a null id becomes empty.
        for (const std::string& display : list.items) {
            const char* id = provider->GetLocationId(display.c_str());
            results->push_back({display, id ? id : ""});
        }
        return true;
    }
    // Reached when no loadable plug-in has that name, also when the folder holds none.
    return Fail(error,
                "no weather plug-in named \"" + providerName + "\" in " + options.programFolder);
}
