// The mappings of the running process, read from /proc/self/maps with
// open(2) and read(2) into fixed buffers, so that a signal handler can walk
// them: which module holds an address, where the stack ends, which ELF
// files are loaded.
#pragma once

#include <cstddef>
#include <cstdint>

namespace crash_report {

struct Mapping {
    uintptr_t start = 0;
    uintptr_t end = 0;
    uint64_t offset = 0;
    bool readable = false;
    const char* path = ""; // valid until the next line is read; "" for anonymous memory
};

// Calls visit(mapping) for each line of `mapsPath` in order until it answers
// false. False when the file cannot be opened.
class MemoryMapReader {
public:
    explicit MemoryMapReader(const char* mapsPath = "/proc/self/maps") : mapsPath_(mapsPath) {}

    template <typename Visit> bool ForEach(Visit visit)
    {
        if (!Open())
            return false;
        Mapping mapping;
        while (Next(mapping))
            if (!visit(mapping))
                break;
        Close();
        return true;
    }

private:
    bool Open();
    bool Next(Mapping& mapping);
    void Close();

    const char* mapsPath_;
    int fd_ = -1;
    char buffer_[8192];
    size_t begin_ = 0;
    size_t end_ = 0;
    char line_[4352];
};

// The mapping that holds `address`; false when none does.
bool FindMapping(MemoryMapReader& maps, uintptr_t address, uintptr_t& start, uintptr_t& end,
                 char* path, size_t pathSize);

} // namespace crash_report
