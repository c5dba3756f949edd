/*
 * Reads the process's own memory through process_vm_readv, so a bad address or partial copy
 * returns false instead of faulting.
 */
#include "crash_report/memory_reader.h"

#include <sys/uio.h>
#include <unistd.h>

namespace crash_report {

bool OwnMemoryReader::Read(uintptr_t address, void* out, size_t size) const
{
    iovec local{out, size};
    iovec remote{reinterpret_cast<void*>(address), size};
    return ::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0) == ssize_t(size);
}

} // namespace crash_report
