#pragma once
// The program's command line.
#include <string>
#include <vector>

struct CommandLine {
    bool killPrevious = false;  // -killprev: replace the running instance
    bool minimized = false;     // -minimized: start hidden, tray icon only
    bool help = false;
    bool version = false;
    std::string screenshot;  // --screenshot FILE.png
    std::string error;       // what was wrong with the arguments; empty when they are fine
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
// The text printed by --help.
std::string UsageText();
// "1.0.1.199"
const char* ProgramVersion();
