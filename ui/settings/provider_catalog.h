#pragma once
// The weather servers the user can choose: every plug-in "wp*.so" of the program's folder that
// loads, exports GetWP and names a provider, listed by that name.
#include <string>
#include <vector>

struct ProviderEntry {
    std::string name;  // GetProviderName()
    std::string path;  // the plug-in file's absolute path
};

// Loads each plug-in of the folder in turn, takes its name and unloads it again. A file that
// fails to load, has no GetWP, returns no provider, or gives an empty name or one already
// listed is left out. Each attempt leaves "ERROR_SETTINGS_GET_WP_NAME_FAILED" as the error
// stage until its plug-in has loaded.
std::vector<ProviderEntry> ListProviders(const std::string& folder);

// The servers the settings dialog preselects for a user without a city: by the user's country
// (ISO 3166 code, "DE"), when that server is listed and its site is configured; else
// "Open-Meteo"; else the first listed. -1 only for an empty list.
int PreselectProvider(const std::vector<ProviderEntry>& providers, const std::string& countryCode);
// The server the country rule names: "GisMeteo", "WetterCom", "MeteoNova" or "AccuWeather".
std::string ProviderForCountry(const std::string& countryCode);
// Whether a service has an address to reach: the built-in live services always, the others
// only when NIMBRELLE_SITE_<NAME> is set.
bool ProviderSiteConfigured(const std::string& providerName);
