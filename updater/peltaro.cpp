// Peltaro, the updater: refreshes cities in the background for the program's schedule, and
// searches a service from the command line. Headless; prints one line per failure to stderr.
//
//   Peltaro                               every city whose bAutoUpdate is 1
//   Peltaro --city <key name>             one city
//   Peltaro --search <ProviderName> <query>
//
// Exit status 0 only when every requested refresh (or the search) succeeded.
#include <cstdio>
#include <string>
#include <vector>

#include "providers/provider_module.h"
#include "updater/city_refresh.h"
#include "updater/reload_request.h"

namespace {

constexpr const char* kUsage =
    "usage: Peltaro [--city <key name> | --search <ProviderName> <query>]\n"
    "  without arguments: refresh every city whose bAutoUpdate is 1\n";

void PrintError(const std::string& text) {
    std::fprintf(stderr, "Peltaro: %s\n", text.c_str());
}

int Refresh(const std::vector<std::string>& cities, const UpdaterOptions& options) {
    const RefreshRun run = RefreshCities(cities, options, PrintError);
    // A running program shows the new forecast; without one there is nobody to tell.
    if (run.successes > 0) SendToProgram(InstanceChannelPath(), kReloadMessage);
    return run.failures == 0 ? 0 : 1;
}

int Search(const std::string& providerName, const std::string& query,
           const UpdaterOptions& options) {
    std::vector<FoundCity> results;
    std::string error;
    if (!SearchCities(providerName, query, options, &results, &error)) {
        PrintError(error);
        return 1;
    }
    for (const FoundCity& city : results)
        std::printf("%s\t%s\n", city.display.c_str(), city.id.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    UpdaterOptions options;
    options.programFolder = ProgramFolder();

    if (args.empty()) return Refresh(AutoUpdateCities(), options);
    if (args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args[0] == "--city" && args.size() == 2) return Refresh({args[1]}, options);
    if (args[0] == "--search" && args.size() == 3) return Search(args[1], args[2], options);
    std::fputs(kUsage, stderr);
    return 2;
}
