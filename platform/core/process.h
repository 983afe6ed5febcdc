#pragma once
// Starting programs and opening files with the desktop's handler.
#include <string>
#include <vector>

namespace platform {

// Starts a program detached from this process (it outlives us). False when it could not start.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments);
// Starts a program and waits for it; returns its exit status, or -1 when it could not start.
int RunAndWait(const std::string& program, const std::vector<std::string>& arguments);
// Opens a file or address with the desktop's handler (xdg-open); when wait is set, waits for
// the handler to finish. False when it could not be started (or, waiting, failed).
bool ShellOpenFile(const std::string& target, bool wait);

}  // namespace platform
