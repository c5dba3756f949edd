// Memory figures of the crash log's system summary, read in the signal
// handler from /proc/meminfo and the process's memory map.
#pragma once

#include "crash_report/crash_log.h"

namespace crash_report {

// x86-64 gives a process 128 TiB of user address space.
inline constexpr uint64_t kUserAddressSpace = uint64_t(1) << 47;

MemoryState ReadMemoryState(MemoryMapReader& maps, const char* meminfoPath = "/proc/meminfo");

} // namespace crash_report
