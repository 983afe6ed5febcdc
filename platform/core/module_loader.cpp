#include "platform/core/module_loader.h"

#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace platform {

namespace {

bool WritableByOthers(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return false;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 || (st.st_uid != 0 && st.st_uid != geteuid());
}

}  // namespace

void* LoadModule(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> void* {
        if (error) *error = why;
        return nullptr;
    };
    if (path.empty() || path[0] != '/') return fail("not an absolute path: " + path);
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return fail("no such file: " + path);
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (WritableByOthers(path) || WritableByOthers(folder))
        return fail("refused, writable by other users: " + path);
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        return fail(why ? why : "dlopen failed");
    }
    return module;
}

void* ModuleSymbol(void* module, const char* name) {
    return module && name ? dlsym(module, name) : nullptr;
}

void FreeModule(void* module) {
    if (module) dlclose(module);
}

std::string ExecutablePath() {
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

std::string ModulePathOf(const void* address) {
    if (!address) return ExecutablePath();
    Dl_info info{};
    if (dladdr(address, &info) && info.dli_fname && info.dli_fname[0] == '/') return info.dli_fname;
    return ExecutablePath();
}

}  // namespace platform
