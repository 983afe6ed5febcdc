/*
 * Typed reads and writes of settings, each building a fresh SettingsStore for one call. Values
 * travel as byte strings tagged with a type. A DWORD is stored as four little-endian bytes
 * whatever the host order, a string is read up to its first NUL, and a binary read copies into a
 * caller buffer limited by the size given. Reads do not check the stored type.
 */
#include "common/registry.h"

#include <cstring>

using platform::RegType;
using platform::RegValue;
using platform::SettingsStore;

bool RegWriteString(HKEY root, const std::string& subkey, const std::string& name,
                    const std::string& text) {
    return SettingsStore().Write(root, subkey, name, RegType::String, text);
}

bool RegWriteBinary(HKEY root, const std::string& subkey, const std::string& name, const void* data,
                    size_t size) {
    // A null pointer or zero size is refused rather than stored as an empty value.
    if (!data || size == 0) return false;
    return SettingsStore().Write(root, subkey, name, RegType::Binary,
                                 std::string(static_cast<const char*>(data), size));
}

bool RegWriteDword(HKEY root, const std::string& subkey, const std::string& name, uint32_t value) {
    char bytes[4];
    // Byte i holds bits 8i..8i+7, so 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
    return SettingsStore().Write(root, subkey, name, RegType::Dword, std::string(bytes, 4));
}

bool RegReadString(HKEY root, const std::string& subkey, const std::string& name,
                   std::string* out) {
    RegValue value;
    if (!SettingsStore().Read(root, subkey, name, &value)) return false;
    // Cuts at the first NUL, so a stored terminator is dropped; a value starting with NUL reads as
    // missing.
    std::string text = value.data.substr(0, value.data.find('\0'));
    if (text.empty()) return false;
    // out may be null, which only tests that a non-empty string exists.
    if (out) *out = std::move(text);
    return true;
}

bool RegReadDword(HKEY root, const std::string& subkey, const std::string& name, uint32_t* out) {
    RegValue value;
    // Bytes past the fourth are ignored.
    if (!SettingsStore().Read(root, subkey, name, &value) || value.data.size() < 4) return false;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(value.data[i])) << (8 * i);
    if (out) *out = v;
    return true;
}

bool RegReadBinary(HKEY root, const std::string& subkey, const std::string& name, void* buffer,
                   uint32_t* size) {
    if (!buffer || !size || *size == 0) return false;
    RegValue value;
    if (!SettingsStore().Read(root, subkey, name, &value) || value.data.empty()) return false;
    // Copies at most *size bytes: a 10-byte value read into a 4-byte buffer gives its first 4
    // bytes and *size 4, with no sign that it was cut.
    const size_t n = value.data.size() < *size ? value.data.size() : *size;
    std::memcpy(buffer, value.data.data(), n);
    *size = static_cast<uint32_t>(n);
    return true;
}

bool RegDeleteSubkey(HKEY root, const std::string& subkey) {
    return SettingsStore().DeleteKey(root, subkey);
}

bool RegDeleteNamedValue(HKEY root, const std::string& subkey, const std::string& name) {
    return SettingsStore().DeleteValue(root, subkey, name);
}

bool RegEnumSubkeys(HKEY root, const std::string& subkey, std::vector<std::string>* out) {
    return SettingsStore().EnumSubkeys(root, subkey, out);
}
