#pragma once
// Asks a running Nimbrelle to reload its forecast (the frame's WM_USER + 4) over the program's
// single-instance channel: the per-user local socket $XDG_RUNTIME_DIR/nimbrelle.sock (or
// <temp>/nimbrelle-<uid>.sock). The program greets with "nimbrelle <pid>\n" and takes message
// numbers in decimal, one per line. Written without the window library, so the updater stays
// headless.
#include <cstdint>
#include <string>

inline constexpr uint32_t kReloadMessage = 0x0400 + 4;  // WM_USER + 4

// The socket of the running program.
std::string InstanceChannelPath();
// Sends message to the program listening at path; false when none answers (not an error for the
// updater: no program runs).
bool SendToProgram(const std::string& path, uint32_t message, int timeoutMs = 2000);
