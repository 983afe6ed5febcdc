#pragma once
// Names of the faults a window handler can run into, as the error report names them: the
// Windows exception names ("EXCEPTION_ACCESS_VIOLATION", ...), so reports read the same on
// every system. A POSIX signal is first mapped to the matching exception code.
#include <cstdint>
#include <string>

// Windows exception codes.
inline constexpr uint32_t kExceptionAccessViolation = 0xC0000005;
inline constexpr uint32_t kExceptionInPageError = 0xC0000006;
inline constexpr uint32_t kExceptionIllegalInstruction = 0xC000001D;
inline constexpr uint32_t kExceptionIntDivideByZero = 0xC0000094;
inline constexpr uint32_t kExceptionStackOverflow = 0xC00000FD;
inline constexpr uint32_t kExceptionBreakpoint = 0x80000003;

// The name of the code; empty for a code without one.
std::string ExceptionName(uint32_t code);
// The exception code of a signal and its si_code (0 for signals without one).
uint32_t ExceptionCodeForSignal(int signal, int signalCode);

struct NamedException {
    std::string name;     // at most 63 characters
    std::string address;  // hexadecimal, e.g. "00007F12A4B3C0D0"
};
NamedException NameException(uint32_t code, const void* address);
// The report's data: name + ", addr: " + address + ", msg: " + message number in hexadecimal.
std::string ExceptionReportData(const NamedException& exception, uint32_t message);
