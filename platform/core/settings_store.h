#pragma once
// The per-user settings store that stands in for the registry: hierarchical keys written with
// backslashes ("Software\Quorvane\Nimbrelle\Locations\Paris"), compared without regard to ASCII
// case, holding typed values. One SQLite file per user; several processes (the program, its
// plug-ins, the updater) may write at once: every call is its own transaction, in WAL mode with
// a busy timeout, so a killed writer leaves the previous state. A file that is not a readable
// store is moved aside (never deleted) and a fresh store is made.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class RegRoot : int { CurrentUser = 0, LocalMachine = 1 };
enum class RegType : uint32_t { None = 0, String = 1, Binary = 3, Dword = 4 };

struct RegValue {
    RegType type = RegType::None;
    std::string data;  // raw bytes: UTF-8 text, 4 little-endian bytes, or binary
};

struct RegEntry {
    std::string key;
    std::string name;
    RegValue value;
};

class SettingsStore {
  public:
    // The store of the current user: $XDG_CONFIG_HOME/Quorvane/registry.db.
    SettingsStore();
    explicit SettingsStore(std::string path);

    const std::string& path() const { return path_; }
    static std::string DefaultPath();

    // Each operation returns true on success; a failing store behaves as an empty one.
    bool Read(RegRoot root, const std::string& key, const std::string& name, RegValue* out) const;
    bool Write(RegRoot root, const std::string& key, const std::string& name, RegType type,
               const std::string& data) const;
    bool DeleteValue(RegRoot root, const std::string& key, const std::string& name) const;
    // Deletes a key with its values; a key that still has subkeys is kept (false).
    bool DeleteKey(RegRoot root, const std::string& key) const;
    bool KeyExists(RegRoot root, const std::string& key) const;
    // Appends the names of the direct subkeys, in name order. False when the key is missing.
    bool EnumSubkeys(RegRoot root, const std::string& key, std::vector<std::string>* out) const;
    // Every value of a key, in name order.
    bool EnumValues(RegRoot root, const std::string& key, std::vector<RegEntry>* out) const;
    // Every value in the store under a root, for a readable dump.
    bool EnumAll(RegRoot root, std::vector<RegEntry>* out) const;

    // "a\\b\\" and "\\a\\b" both name the key "a\b".
    static std::string NormalizeKey(const std::string& key);

  private:
    std::string path_;
};

}  // namespace platform
