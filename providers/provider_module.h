#pragma once
// The host's side of a plug-in: loading "wp*.so" from the program's own folder, taking its
// provider from GetWP, and unloading it again.
#include <string>
#include <vector>

#include "providers/weather_provider_interface.h"

// The program's folder for plug-ins: where the wp*.so files and the updater are, ending with "/".
std::string ProgramFolder();
// The absolute path of a stored plug-in value ("ProviderDLL": a path or a bare file name): the
// file of that name in programFolder, since plug-ins are loaded from there only. Empty when the
// name is not a plug-in's ("wp" + name + ".so").
std::string ResolveProviderPath(const std::string& storedPath, const std::string& programFolder);
// The absolute paths of the plug-in files in a folder, sorted by name.
std::vector<std::string> FindProviderModules(const std::string& folder);

class ProviderModule {
  public:
    ProviderModule() = default;
    ~ProviderModule() { Unload(); }
    ProviderModule(const ProviderModule&) = delete;
    ProviderModule& operator=(const ProviderModule&) = delete;

    // Loads the plug-in named by storedPath from programFolder (default: the program's) and takes
    // its provider. False, with nothing loaded, for a missing or refused file, a library without
    // GetWP, or a null provider; *error (when given) says which.
    bool Load(const std::string& storedPath, std::string* error = nullptr,
              const std::string& programFolder = ProgramFolder());
    IWeatherProvider* provider() const { return provider_; }
    const std::string& path() const { return path_; }
    // Stops the provider's transfer and waits for its thread, then unloads the library (whose
    // provider object frees its transfer as it goes).
    void Unload();

  private:
    void* module_ = nullptr;
    IWeatherProvider* provider_ = nullptr;
    std::string path_;
};
