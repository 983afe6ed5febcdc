/*
 * Implements the registry-style tool over SettingsStore. RunRegCommand matches the first argument
 * and the argument count to one of five commands, turns the key text into a root and a normalized
 * path with ParseKey, then calls the store. list, get and export print values through ValueText
 * and TypeName, and set first encodes its data into the store's bytes. Any other input prints the
 * usage and returns 2.
 */
#include "tools/reg/reg_command.h"

#include <cstdlib>
#include <cstring>

#include "platform/core/settings_store.h"
#include "tools/reg/hex_bytes.h"

using platform::RegEntry;
using platform::RegRoot;
using platform::RegType;
using platform::RegValue;
using platform::SettingsStore;

namespace {

const char* kUsage =
    "usage: nimbrelle-reg list <key>\n"
    "       nimbrelle-reg get <key> <value>\n"
    "       nimbrelle-reg set <key> <value> dword|sz|binary <data>\n"
    "       nimbrelle-reg delete <key> [<value>]\n"
    "       nimbrelle-reg export\n";

// When the key text names no root, the current user's root is used.
struct KeyName {
    RegRoot root = RegRoot::CurrentUser;
    std::string path;
};

KeyName ParseKey(const std::string& text) {
    KeyName key;
    key.path = text;
    const struct {
        const char* prefix;
        RegRoot root;
    } roots[] = {{"HKEY_CURRENT_USER", RegRoot::CurrentUser},
                 {"HKCU", RegRoot::CurrentUser},
                 {"HKEY_LOCAL_MACHINE", RegRoot::LocalMachine},
                 {"HKLM", RegRoot::LocalMachine}};
    for (const auto& r : roots) {
        const size_t n = std::strlen(r.prefix);
        // The prefix matches case-insensitively and only as a whole first component.
        // "hkcu\Software" selects the current user, and plain "HKLM" gives an empty path.
        // "HKLMSoftware" stays an unprefixed path under the current user. The rest keeps its
        // leading backslash for NormalizeKey.
        if (text.size() >= n && strncasecmp(text.c_str(), r.prefix, n) == 0 &&
            (text.size() == n || text[n] == '\\')) {
            key.root = r.root;
            key.path = text.substr(n);
            break;
        }
    }
    key.path = SettingsStore::NormalizeKey(key.path);
    return key;
}

uint32_t DwordOf(const std::string& data) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4 && i < data.size(); ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
    return v;
}

std::string ValueText(const RegValue& value) {
    switch (value.type) {
        case RegType::Dword:
            // A dword shorter than four bytes is shown as hex instead of a number.
            return value.data.size() >= 4 ? std::to_string(DwordOf(value.data))
                                          : HexText(value.data);
        case RegType::String:
            // String data is cut at the first NUL, so a stored terminator is not printed.
            return value.data.substr(0, value.data.find('\0'));
        default:
            return HexText(value.data);
    }
}

const char* TypeName(RegType type) {
    switch (type) {
        case RegType::Dword:
            return "dword";
        case RegType::String:
            return "sz";
        default:
            return "binary";
    }
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        // A backslash or double quote gets a backslash before it, and a newline becomes \n. This
        // keeps each exported name or string on one line inside its quotes.
        if (c == '\\' || c == '"') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

int RunRegCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const SettingsStore store;
    const std::string command = args.empty() ? std::string() : args[0];
    if (command == "list" && args.size() == 2) {
        const KeyName key = ParseKey(args[1]);
        std::vector<std::string> subkeys;
        std::vector<RegEntry> values;
        if (!store.EnumSubkeys(key.root, key.path, &subkeys)) {
            err << "nimbrelle-reg: no such key: " << args[1] << "\n";
            return 1;
        }
        store.EnumValues(key.root, key.path, &values);
        // Subkeys end in a backslash, which tells them apart from value lines; value lines are
        // name, type and text separated by tabs.
        for (const auto& s : subkeys) out << s << "\\\n";
        for (const auto& v : values)
            out << v.name << "\t" << TypeName(v.value.type) << "\t" << ValueText(v.value) << "\n";
        return 0;
    }
    if (command == "get" && args.size() == 3) {
        const KeyName key = ParseKey(args[1]);
        RegValue value;
        if (!store.Read(key.root, key.path, args[2], &value)) {
            err << "nimbrelle-reg: no value " << args[2] << " in " << args[1] << "\n";
            return 1;
        }
        out << ValueText(value) << "\n";
        return 0;
    }
    if (command == "set" && args.size() == 5) {
        const KeyName key = ParseKey(args[1]);
        const std::string& type = args[3];
        const std::string& data = args[4];
        std::string bytes;
        RegType regType;
        if (type == "dword") {
            char* end = nullptr;
            // Base 0 accepts decimal, 0x hexadecimal and leading-zero octal. The check on end
            // rejects trailing text. The range admits both signed and unsigned 32-bit numbers, so
            // -1 and 4294967295 both store ff ff ff ff.
            const long long v = std::strtoll(data.c_str(), &end, 0);
            if (data.empty() || *end != '\0' || v < -2147483648LL || v > 4294967295LL) {
                err << "nimbrelle-reg: not a number: " << data << "\n";
                return 2;
            }
            const auto u = static_cast<uint32_t>(v);
            // Lowest byte first: 258 becomes 02 01 00 00, matching what DwordOf reads back.
            for (int i = 0; i < 4; ++i) bytes += static_cast<char>(u >> (8 * i));
            regType = RegType::Dword;
        } else if (type == "sz") {
            bytes = data;
            regType = RegType::String;
        } else if (type == "binary") {
            if (!ParseHexBytes(data, &bytes)) {
                err << "nimbrelle-reg: binary data must be pairs of hexadecimal digits (such as "
                       "ea070c00 or ea 07 0c 00): "
                    << data << "\n";
                return 2;
            }
            regType = RegType::Binary;
        } else {
            err << kUsage;
            return 2;
        }
        if (!store.Write(key.root, key.path, args[2], regType, bytes)) {
            err << "nimbrelle-reg: cannot write " << store.path() << "\n";
            return 1;
        }
        return 0;
    }
    if (command == "delete" && (args.size() == 2 || args.size() == 3)) {
        const KeyName key = ParseKey(args[1]);
        const bool ok = args.size() == 3 ? store.DeleteValue(key.root, key.path, args[2])
                                         : store.DeleteKey(key.root, key.path);
        if (!ok) {
            err << "nimbrelle-reg: nothing deleted (missing, or a key that has subkeys)\n";
            return 1;
        }
        return 0;
    }
    if (command == "export" && args.size() == 1) {
        for (RegRoot root : {RegRoot::CurrentUser, RegRoot::LocalMachine}) {
            std::vector<RegEntry> entries;
            store.EnumAll(root, &entries);
            const char* rootName =
                root == RegRoot::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
            std::string current;
            for (const auto& e : entries) {
                // A bracketed header is written when the key differs from the previous entry's,
                // with a blank line before each header except the root's first.
                if (e.key != current || current.empty()) {
                    out << (current.empty() ? "" : "\n") << "[" << rootName << "\\" << e.key
                        << "]\n";
                    current = e.key;
                }
                out << "\"" << Escaped(e.name) << "\"=";
                // Strings are written quoted and escaped; other types are written as type:text,
                // such as dword:42 or binary:ea070c00.
                if (e.value.type == RegType::String)
                    out << "\"" << Escaped(ValueText(e.value)) << "\"\n";
                else
                    out << TypeName(e.value.type) << ":" << ValueText(e.value) << "\n";
            }
            // A root with entries ends with a blank line, and a root with no entries prints
            // nothing.
            if (!entries.empty()) out << "\n";
        }
        return 0;
    }
    err << kUsage;
    return 2;
}
