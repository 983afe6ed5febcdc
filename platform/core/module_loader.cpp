#include "platform/core/module_loader.h"

#include <dlfcn.h>
#include <grp.h>
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace platform {

namespace {

// Under the user-private-group scheme (umask 002) one's own files are group-writable; that is
// safe when the group is the user's own: the user's primary group, named like the user, with no
// other members.
bool IsOwnPrivateGroup(gid_t gid) {
    const passwd* user = getpwuid(geteuid());
    if (!user || user->pw_gid != gid) return false;
    const std::string name = user->pw_name;
    const group* g = getgrgid(gid);
    if (!g || name != g->gr_name) return false;
    for (char** member = g->gr_mem; member && *member; ++member)
        if (name != *member) return false;
    return true;
}

// Why another user could change the file or folder at path; empty when nobody else can.
std::string ChangeableByOthers(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return {};
    if (st.st_mode & S_IWOTH) return "writable by every user: " + path;
    if (st.st_uid != 0 && st.st_uid != geteuid()) return "owned by another user: " + path;
    if ((st.st_mode & S_IWGRP) && !IsOwnPrivateGroup(st.st_gid))
        return "writable by the group of other users: " + path;
    return {};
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
    for (const std::string& part : {path, folder})
        if (const std::string why = ChangeableByOthers(part); !why.empty())
            return fail("refused, " + why);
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
