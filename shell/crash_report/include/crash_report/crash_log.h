// ERRORLOG.TXT: what crashed, where, on which system, the registers, the
// code bytes, the stack and the loaded modules. Every line ends with CR LF.
// Everything here runs inside the signal handler: the facts that need the C
// library's unsafe calls (user name, system name, time zone) were gathered
// when the reporter was installed.
#pragma once

#include "crash_report/crash_log_writer.h"
#include "crash_report/exception_codes.h"
#include "crash_report/memory_map.h"
#include "crash_report/memory_reader.h"

#include <cstdint>

namespace crash_report {

inline constexpr const char* kCrashLogName = "ERRORLOG.TXT";

struct Registers {
    uint64_t rdi = 0, rsi = 0, rax = 0, rbx = 0, rcx = 0, rdx = 0;
    uint64_t rip = 0, rbp = 0, cs = 0, eflags = 0, rsp = 0, ss = 0;
};

// Sizes in bytes.
struct MemoryState {
    uint64_t physical = 0, physicalFree = 0;
    uint64_t swap = 0, swapFree = 0;
    uint64_t addressSpace = 0, addressSpaceFree = 0;
    int percentInUse = 0;
};

struct CrashFacts {
    const char* programName = "Unknown"; // file name without its extension
    const char* programPath = "Unknown";
    const char* applicationName = "";
    const char* userName = "Unknown";
    const char* systemName = "";    // uname: sysname
    const char* systemRelease = ""; // uname: release
    int processors = 0;
    long utcOffset = 0;   // seconds east of UTC, taken at install
    int64_t now = 0;      // seconds since 1970, UTC
    FaultSignal fault{};
    uint32_t exceptionCode = 0;
    Registers registers;
    MemoryState memory;
};

void WriteCrashLog(CrashLogWriter& log, const CrashFacts& facts, const MemoryReader& memory, MemoryMapReader& maps);

// "%d/%d/%d %02d:%02d:%02d": month, day, year, hour, minute, second, in the
// even seconds of the file-time format.
void WriteFileTime(CrashLogWriter& log, int64_t secondsUtc, long utcOffset);

// Each in megabytes, rounded up.
uint64_t Megabytes(uint64_t bytes);

} // namespace crash_report
