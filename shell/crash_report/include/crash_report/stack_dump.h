// The "Stack:" block of the crash log: 32-bit words from the stack pointer
// up to the stack's end (at most 12288 bytes), four to a line, followed by
// their bytes as characters.
#pragma once

#include "crash_report/crash_log_writer.h"
#include "crash_report/memory_reader.h"

namespace crash_report {

inline constexpr uintptr_t kStackDumpReach = 12288;

// `stackEnd` is the end of the stack's mapping (its base: stacks grow down).
void WriteStackDump(CrashLogWriter& log, const MemoryReader& memory, uintptr_t stackPointer, uintptr_t stackEnd);

} // namespace crash_report
