/*
 * Finds the installed provider plug-ins and picks one to preselect for a country. ListProviders
 * loads each module found in the folder and keeps the name it reports. PreselectProvider looks up
 * the country's service in that list. It falls back when that service has no configured site or is
 * not installed.
 */
#include "ui/settings/provider_catalog.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "common/error_stage.h"
#include "providers/provider_module.h"

std::vector<ProviderEntry> ListProviders(const std::string& folder) {
    std::vector<ProviderEntry> list;
    for (const std::string& path : FindProviderModules(folder)) {
        // The error stage names the module while it loads. It is cleared only after a successful
        // load, and the next path overwrites it.
        SetErrorStage("ERROR_SETTINGS_GET_WP_NAME_FAILED", path);
        ProviderModule module;
        if (!module.Load(path, nullptr, folder)) continue;
        ClearErrorStage();
        const char* name = module.provider()->GetProviderName();
        // Modules reporting no name are skipped. Of several modules with the same name, only the
        // first one found is kept.
        if (!name || !*name) continue;
        const bool listed = std::any_of(list.begin(), list.end(),
                                        [&](const ProviderEntry& e) { return e.name == name; });
        if (!listed) list.push_back({name, module.path()});
    }
    return list;
}

std::string ProviderForCountry(const std::string& code) {
    static const char* const kGisMeteo[] = {"RU", "UA", "BY", "AZ"};
    static const char* const kWetterCom[] = {"DE", "IT", "DK", "NL", "FR", "PT", "ES", "HU",
                                             "GB", "SE", "CH", "NO", "FI", "SK", "PL", "GR",
                                             "IE", "IS", "TR", "HR", "CZ", "LU", "BG", "AT",
                                             "RS", "LT", "BE", "RO", "SI", "EE", "MK"};
    // Country codes are compared exactly, so they must be upper case. Any code not in the tables,
    // an empty one included, gets the default service.
    for (const char* c : kGisMeteo)
        if (code == c) return "GisMeteo";
    for (const char* c : kWetterCom)
        if (code == c) return "WetterCom";
    if (code == "TW") return "MeteoNova";
    return "AccuWeather";
}

bool ProviderSiteConfigured(const std::string& providerName) {
    if (providerName == "Open-Meteo" || providerName == "MET_Norway") return true;
    // Other services count as configured only when an environment variable is set and non-empty.
    // Its name is this prefix plus the provider name upper-cased, with every non-alphanumeric byte
    // turned into "_"; e.g. "a-b.c" becomes the prefix plus "A_B_C".
    std::string variable = "NIMBRELLE_SITE_";
    for (const char c : providerName)
        variable += std::isalnum(static_cast<unsigned char>(c))
                        ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                        : '_';
    const char* value = std::getenv(variable.c_str());
    return value != nullptr && *value != '\0';
}

int PreselectProvider(const std::vector<ProviderEntry>& providers, const std::string& countryCode) {
    auto find = [&](const std::string& name) {
        for (size_t i = 0; i < providers.size(); ++i)
            if (providers[i].name == name) return static_cast<int>(i);
        return -1;
    };
    const std::string ruled = ProviderForCountry(countryCode);
    // The fallback order is the country's service if configured and installed, then the Open-Meteo
    // entry, then the first entry. The result is -1 only for an empty list.
    int index = ProviderSiteConfigured(ruled) ? find(ruled) : -1;
    if (index < 0) index = find("Open-Meteo");
    if (index < 0 && !providers.empty()) index = 0;
    return index;
}
