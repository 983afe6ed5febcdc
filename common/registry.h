#pragma once
// Typed access to the settings store, always opening and closing it within the call. Each
// operation returns true on success; a failing store reads as missing values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/settings_store.h"

using HKEY = platform::RegRoot;
inline constexpr HKEY HKEY_CURRENT_USER = platform::RegRoot::CurrentUser;
inline constexpr HKEY HKEY_LOCAL_MACHINE = platform::RegRoot::LocalMachine;

// The product key and its cities.
inline constexpr const char* kProductKey = "Software\\Quorvane\\Nimbrelle";
inline constexpr const char* kLocationsKey = "Software\\Quorvane\\Nimbrelle\\Locations\\";
inline constexpr const char* kSkinsKey = "Software\\Quorvane\\Nimbrelle Skins\\";
inline constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run\\";

bool RegWriteString(HKEY root, const std::string& subkey, const std::string& name,
                    const std::string& text);
bool RegWriteBinary(HKEY root, const std::string& subkey, const std::string& name, const void* data,
                    size_t size);
bool RegWriteDword(HKEY root, const std::string& subkey, const std::string& name, uint32_t value);
// Succeeds only when the value exists and its text (up to a first NUL) is not empty.
bool RegReadString(HKEY root, const std::string& subkey, const std::string& name, std::string* out);
// Reads 4 bytes whatever the type; fewer stored bytes count as missing.
bool RegReadDword(HKEY root, const std::string& subkey, const std::string& name, uint32_t* out);
// Reads up to *size bytes into buffer; *size becomes the count read. Fails for size 0.
bool RegReadBinary(HKEY root, const std::string& subkey, const std::string& name, void* buffer,
                   uint32_t* size);
// Deletes a key with its values (a key that has subkeys is kept).
bool RegDeleteSubkey(HKEY root, const std::string& subkey);
bool RegDeleteNamedValue(HKEY root, const std::string& subkey, const std::string& name);
// Appends the names of all direct subkeys; fails when the key cannot be opened.
bool RegEnumSubkeys(HKEY root, const std::string& subkey, std::vector<std::string>* out);
