// Reading memory that may not be mapped, without faulting: the crash log
// dumps code bytes, the stack and module headers of a process that has
// just crashed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace crash_report {

class MemoryReader {
public:
    virtual ~MemoryReader() = default;
    // True when all `size` bytes at `address` were copied to `out`.
    virtual bool Read(uintptr_t address, void* out, size_t size) const = 0;
};

// The running process's own memory, read through the kernel
// (process_vm_readv), so an unmapped address gives false instead of a
// fault. Safe in a signal handler.
class OwnMemoryReader : public MemoryReader {
public:
    bool Read(uintptr_t address, void* out, size_t size) const override;
};

} // namespace crash_report
