// CRASH.DMP: a dump of the crashed process in a format of our own, written
// from the signal handler. All numbers are little-endian.
//
//   header  "AMBRDUMP"                8 bytes
//           u32 format version         1
//           u32 exception code         as in ERRORLOG.TXT
//           i32 signal number, i32 signal code (si_code)
//           u64 fault address          (si_addr)
//           u32 process id, u32 thread id
//           u32 register count n, u32 0
//           u64 registers[n]           the x86-64 signal context in the
//                                      kernel's order (R8 ... CR2, 23 words)
//   then sections, each
//           u32 kind, u32 0, u64 address, u64 size, size bytes
//     kind 1  memory: the stack from the stack pointer to its end (at most
//             1 MiB), then the 256 bytes around the instruction pointer
//             (each cut at its first unreadable page)
//     kind 2  the process's memory map, the text of /proc/self/maps
//     kind 0  end of the dump (address and size 0)
#pragma once

#include "crash_report/memory_reader.h"

#include <cstdint>

namespace crash_report {

inline constexpr const char* kCrashDumpName = "CRASH.DMP";
inline constexpr char kDumpMagic[8] = {'A', 'M', 'B', 'R', 'D', 'U', 'M', 'P'};
inline constexpr uint32_t kDumpVersion = 1;
inline constexpr uint64_t kDumpStackLimit = 1 << 20;

enum DumpSectionKind : uint32_t { kDumpEnd = 0, kDumpMemory = 1, kDumpMemoryMap = 2 };

struct DumpFacts {
    uint32_t exceptionCode = 0;
    int32_t signal = 0;
    int32_t signalCode = 0;
    uint64_t faultAddress = 0;
    uint32_t processId = 0;
    uint32_t threadId = 0;
    const uint64_t* registers = nullptr;
    uint32_t registerCount = 0;
    uint64_t stackPointer = 0;
    uint64_t stackEnd = 0;
    uint64_t instructionPointer = 0;
};

// False when a write failed.
bool WriteCrashDump(int fd, const DumpFacts& facts, const MemoryReader& memory,
                    const char* mapsPath = "/proc/self/maps");

} // namespace crash_report
