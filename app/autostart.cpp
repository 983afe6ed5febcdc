/*
 * Builds, checks, writes and deletes the desktop autostart entry under the configuration folder.
 * The Exec line gets two layers of escaping: QuoteExecArgument applies the Exec argument rules to
 * the program path, then EscapeValue applies the string-value escaping to the whole line.
 * Autostart counts as enabled exactly when the entry path exists. Turning it on writes the entry
 * atomically; turning it off deletes the entry.
 */
#include "app/autostart.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "forecast/atomic_file.h"
#include "platform/core/folders.h"

namespace {

// Characters that make a desktop entry's Exec argument need quotes.
constexpr const char* kReservedInExec = " \t\n\"'\\><~|&;$*?#()`";

// One Exec argument: quoted when it holds a reserved character, with ", `, $ and \ escaped
// inside the quotes; "%" is doubled everywhere since it opens a field code.
std::string QuoteExecArgument(const std::string& argument) {
    // Example: "/a b$" holds a space, so it is quoted with the $ escaped, giving "/a b\$".
    // EscapeValue later doubles that backslash.
    const bool quote = argument.find_first_of(kReservedInExec) != std::string::npos;
    std::string out;
    if (quote) out += '"';
    for (const char c : argument) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
        // A percent sign is doubled whether or not the argument is quoted, e.g. "/a%b" becomes
        // "/a%%b".
        if (c == '%') out += '%';
        out += c;
    }
    if (quote) out += '"';
    return out;
}

// A string value of a desktop entry: backslashes and control characters escaped.
std::string EscapeValue(const std::string& value) {
    std::string out;
    for (const char c : value) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::string AutostartEntryPath() {
    const std::string config = platform::ConfigHome();
    // An empty configuration folder gives an empty path. Every function below treats that as
    // disabled or as failure.
    return config.empty() ? std::string() : config + "autostart/nimbrelle.desktop";
}

bool AutostartEnabled() {
    const std::string path = AutostartEntryPath();
    struct stat info {};
    // Any stat success counts as enabled, whatever kind of file the path names.
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

std::string AutostartEntryText(const std::string& programPath) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Nimbrelle\n"
           "Comment=Weather forecast\n"
           "Exec=" +
           EscapeValue(QuoteExecArgument(programPath) + " -minimized") +
           "\n"
           "Terminal=false\n";
}

bool SetAutostart(bool on, const std::string& programPath) {
    const std::string path = AutostartEntryPath();
    if (path.empty()) return false;
    // Switching off also succeeds when the entry was already gone (ENOENT).
    if (!on) return unlink(path.c_str()) == 0 || errno == ENOENT;
    // Only absolute paths are accepted; an empty or relative one is refused before anything is
    // written.
    if (programPath.empty() || programPath[0] != '/') return false;
    // The folder part is everything up to and including the last '/'.
    if (!platform::MakeFolders(path.substr(0, path.rfind('/') + 1))) return false;
    return WriteFileAtomically(path, AutostartEntryText(programPath));
}

bool ToggleAutostart(const std::string& programPath) {
    return SetAutostart(!AutostartEnabled(), programPath);
}
