#pragma once
// Starting with the desktop session: the autostart entry
// $XDG_CONFIG_HOME/autostart/nimbrelle.desktop, which starts the program minimized to the tray.
// Only that one file is ever written or deleted; it exists exactly while autostart is on.
#include <string>

// The entry's path; empty when the configuration folder is unknown.
std::string AutostartEntryPath();
bool AutostartEnabled();
// The entry for a program at programPath (absolute): Exec holds the path, quoted and escaped
// as desktop entries require, followed by " -minimized".
std::string AutostartEntryText(const std::string& programPath);
// Writes the entry (atomically, the folder created when missing) or deletes it. True when the
// entry is then as asked.
bool SetAutostart(bool on, const std::string& programPath);
// On when off, off when on; true when that worked.
bool ToggleAutostart(const std::string& programPath);
