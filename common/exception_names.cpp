/*
 * Translates POSIX signals into the log's Windows-style exception codes, names those codes from a
 * fixed table, and formats the fault address and report text. A crash handler would call
 * ExceptionCodeForSignal, then NameException, then ExceptionReportData. A code missing from the
 * table gets an empty name, and the rest of the text is still built.
 */
#include "common/exception_names.h"

#include <csignal>
#include <cstdio>

namespace {

constexpr struct {
    uint32_t code;
    const char* name;
} kNames[] = {
    {0xC0000005, "EXCEPTION_ACCESS_VIOLATION"},
    {0xC0000006, "EXCEPTION_IN_PAGE_ERROR"},
    {0xC0000008, "EXCEPTION_INVALID_HANDLE"},
    {0xC000001D, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {0xC0000025, "EXCEPTION_NONCONTINUABLE_EXCEPTION"},
    {0xC0000026, "EXCEPTION_INVALID_DISPOSITION"},
    {0xC000008C, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {0xC000008D, "EXCEPTION_FLT_DENORMAL_OPERAND"},
    {0xC000008E, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
    {0xC000008F, "EXCEPTION_FLT_INEXACT_RESULT"},
    {0xC0000090, "EXCEPTION_FLT_INVALID_OPERATION"},
    {0xC0000091, "EXCEPTION_FLT_OVERFLOW"},
    {0xC0000092, "EXCEPTION_FLT_STACK_CHECK"},
    {0xC0000093, "EXCEPTION_FLT_UNDERFLOW"},
    {0xC0000094, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
    {0xC0000095, "EXCEPTION_INT_OVERFLOW"},
    {0xC0000096, "EXCEPTION_PRIV_INSTRUCTION"},
    {0xC00000FD, "EXCEPTION_STACK_OVERFLOW"},
    {0x80000001, "EXCEPTION_GUARD_PAGE"},
    {0x80000002, "EXCEPTION_DATATYPE_MISALIGNMENT"},
    {0x80000003, "EXCEPTION_BREAKPOINT"},
    {0x80000004, "EXCEPTION_SINGLE_STEP"},
};

}  // namespace

// A linear search; an unlisted code, including the 0 that unknown signals give, returns an empty
// name.
std::string ExceptionName(uint32_t code) {
    for (const auto& entry : kNames)
        if (entry.code == code) return entry.name;
    return {};
}

// signalCode is the si_code that arrives with the signal. Only SIGSEGV, SIGBUS, SIGILL, SIGFPE and
// SIGTRAP are mapped.
uint32_t ExceptionCodeForSignal(int signal, int signalCode) {
    switch (signal) {
        case SIGSEGV:
            return 0xC0000005;
        case SIGBUS:
            // A misaligned address maps to the misalignment code; every other bus error maps to
            // the in-page error.
            return signalCode == BUS_ADRALN ? 0x80000002 : 0xC0000006;
        case SIGILL:
            // Privileged opcodes and registers count as a privileged instruction; all other SIGILL
            // codes count as an illegal instruction.
            return signalCode == ILL_PRVOPC || signalCode == ILL_PRVREG ? 0xC0000096 : 0xC000001D;
        case SIGFPE:
            switch (signalCode) {
                case FPE_INTDIV:
                    return 0xC0000094;
                case FPE_INTOVF:
                    return 0xC0000095;
                case FPE_FLTDIV:
                    return 0xC000008E;
                case FPE_FLTOVF:
                    return 0xC0000091;
                case FPE_FLTUND:
                    return 0xC0000093;
                case FPE_FLTRES:
                    return 0xC000008F;
                case FPE_FLTINV:
                    return 0xC0000090;
                // FPE_FLTSUB maps to array bounds exceeded; unknown SIGFPE codes fall back to
                // invalid operation.
                case FPE_FLTSUB:
                    return 0xC000008C;
                default:
                    return 0xC0000090;
            }
        case SIGTRAP:
            // A trace trap maps to single step; every other SIGTRAP code maps to breakpoint.
            return signalCode == TRAP_TRACE ? 0x80000004 : 0x80000003;
        default:
            return 0;
    }
}

NamedException NameException(uint32_t code, const void* address) {
    NamedException named;
    // The name is cut to at most 63 characters.
    named.name = ExceptionName(code).substr(0, 63);
    char text[32];
    // Always 16 zero-padded uppercase hex digits, whatever the pointer width. For example, 0x1234
    // gives "0000000000001234".
    std::snprintf(text, sizeof text, "%016llX",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address)));
    named.address = text;
    return named;
}

std::string ExceptionReportData(const NamedException& exception, uint32_t message) {
    char hex[16];
    // The message is written in uppercase hex without padding or "0x". For example, 0x111 gives
    // "EXCEPTION_ACCESS_VIOLATION, addr: 0000000000401000, msg: 111".
    std::snprintf(hex, sizeof hex, "%X", message);
    return exception.name + ", addr: " + exception.address + ", msg: " + hex;
}
