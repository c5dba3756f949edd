// The exception codes of the crash log. A fatal signal is reported with the
// code that the same fault carries on the platform the log format comes
// from, so that reports from either read alike.
#pragma once

#include <cstdint>

namespace crash_report {

inline constexpr uint32_t kAccessViolation = 0xC0000005;
inline constexpr uint32_t kInPageError = 0xC0000006;
inline constexpr uint32_t kIllegalInstruction = 0xC000001D;
inline constexpr uint32_t kIntegerDivideByZero = 0xC0000094;
inline constexpr uint32_t kStackOverflow = 0xC00000FD;
inline constexpr uint32_t kBreakpoint = 0x80000003;
inline constexpr uint32_t kUncaughtException = 0xE06D7363;
// abort() and other deliberate ends: no named code.
inline constexpr uint32_t kFatalAppExit = 0x40000015;

// "an Access Violation" and the like; "an Unknown exception type" for a
// code without a name.
const char* ExceptionCodeText(uint32_t code);

struct FaultSignal {
    int signal;         // SIGSEGV, SIGFPE, ...
    int code;           // si_code
    uintptr_t address;  // si_addr
    uintptr_t stackPointer;
    bool hasAddress;    // raised by the processor (si_code > 0), not sent
    bool write;         // a page fault on a write (the fault's error code)
    bool uncaughtException; // the terminate handler ran before the SIGABRT
};

uint32_t ExceptionCodeOf(const FaultSignal& fault);

} // namespace crash_report
