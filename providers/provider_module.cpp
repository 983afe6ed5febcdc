/*
 * Finds, resolves and loads plug-in libraries. A stored path is reduced to its file name and
 * looked up only in the program folder, the library is opened, and the provider from GetWP is kept
 * with the module handle until Unload. Load always unloads first, so one ProviderModule holds at
 * most one library.
 */
#include "providers/provider_module.h"

#include <algorithm>
#include <filesystem>

#include "common/folders.h"
#include "platform/core/install_layout.h"
#include "platform/core/module_loader.h"

namespace {

// Accepts names of more than five bytes with a "wp" prefix, a ".so" suffix and no '/', so "wpa.so"
// passes and "wp.so" does not.
bool IsProviderFileName(const std::string& name) {
    return name.size() > 5 && name.compare(0, 2, "wp") == 0 &&
           name.compare(name.size() - 3, 3, ".so") == 0 && name.find('/') == std::string::npos;
}

}  // namespace

std::string ProgramFolder() {
    return platform::ProgramLayout().pluginFolder;
}

std::string ResolveProviderPath(const std::string& storedPath, const std::string& programFolder) {
    // Only the part after the last '/' is kept, so "/tmp/wpa.so" and "wpa.so" both resolve to
    // wpa.so in programFolder; an empty programFolder gives "".
    const std::string path = NativePath(storedPath);
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!IsProviderFileName(name) || programFolder.empty()) return {};
    return programFolder.back() == '/' ? programFolder + name : programFolder + "/" + name;
}

std::vector<std::string> FindProviderModules(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code ec;
    // With the error_code overload, a folder that cannot be opened yields an empty list rather
    // than an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (IsProviderFileName(name) && entry.is_regular_file(ec))
            paths.push_back(entry.path().string());
    }
    // Sorted so the result does not depend on the order in which the directory lists its entries.
    std::sort(paths.begin(), paths.end());
    return paths;
}

bool ProviderModule::Load(const std::string& storedPath, std::string* error,
                          const std::string& programFolder) {
    Unload();
    // Every failure records its reason and unloads again, so a half-done load leaves module_,
    // provider_ and path_ cleared.
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        Unload();
        return false;
    };
    const std::string path = ResolveProviderPath(storedPath, programFolder);
    if (path.empty()) return fail("not a weather plug-in: " + storedPath);
    std::string why;
    module_ = platform::LoadModule(path, &why);
    if (!module_) return fail(why);
    path_ = path;
    auto getWP = reinterpret_cast<GetWPFunction>(platform::ModuleSymbol(module_, kGetWPName));
    if (!getWP) return fail("no GetWP in " + path);
    provider_ = getWP();
    if (!provider_) return fail("no provider in " + path);
    return true;
}

void ProviderModule::Unload() {
    // The provider is aborted while its library is still loaded, before FreeModule releases it.
    if (provider_) provider_->Abort();
    provider_ = nullptr;
    platform::FreeModule(module_);
    module_ = nullptr;
    path_.clear();
}
