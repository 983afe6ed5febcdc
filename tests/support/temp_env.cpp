/*
 * Gives each test private XDG folders under a fresh temporary root and points the four XDG
 * variables at them through set(). set() records each variable's earlier state. The destructor
 * restores those states newest first and deletes the root; readFile and writeFile handle whole
 * files.
 */
#include "tests/support/temp_env.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

TempEnv::TempEnv() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "nimbrelle-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    for (const char* sub : {"data", "config", "runtime", "cache"})
        std::filesystem::create_directories(root_ / sub);
    // The XDG base directory specification expects the runtime folder to be accessible by its
    // owner only, so its permissions are replaced rather than left to the umask.
    std::filesystem::permissions(root_ / "runtime", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    set("XDG_DATA_HOME", (root_ / "data").string());
    set("XDG_CONFIG_HOME", (root_ / "config").string());
    set("XDG_RUNTIME_DIR", (root_ / "runtime").string());
    set("XDG_CACHE_HOME", (root_ / "cache").string());
}

TempEnv::~TempEnv() {
    // Restoring newest first means a variable set twice ends with the value it had before the
    // first set.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->second.first)
            setenv(it->first.c_str(), it->second.second.c_str(), 1);
        else
            unsetenv(it->first.c_str());
    }
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void TempEnv::set(const std::string& name, const std::string& value) {
    const char* old = getenv(name.c_str());
    // Whether the variable existed is kept apart from its text, so a variable that was unset is
    // unset again rather than set to empty.
    saved_.push_back({name, {old != nullptr, old ? old : ""}});
    setenv(name.c_str(), value.c_str(), 1);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace testsupport
