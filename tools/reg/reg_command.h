#pragma once
// The registry tool's commands over the settings store:
//   list <key> | get <key> <value> | set <key> <value> dword|sz|binary <data>
//   delete <key> [<value>] | export
// Keys are written as in the settings ("Software\Quorvane\Nimbrelle\Locations\Paris"), optionally
// behind "HKEY_CURRENT_USER\" / "HKCU\" or "HKEY_LOCAL_MACHINE\" / "HKLM\".
#include <ostream>
#include <string>
#include <vector>

// Runs one command; returns the exit status (0 success, 1 missing or failed, 2 usage).
int RunRegCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
