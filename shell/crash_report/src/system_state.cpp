/*
 * Collects memory totals from a meminfo text and the used address space from the memory map. The
 * text is read whole into a static buffer and searched once per name. If the file can't be opened,
 * the text is empty and the values looked up in it are 0.
 */
#include "crash_report/system_state.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace crash_report {
namespace {

// The kB value of "Name:   123 kB" in the text, in bytes; 0 when absent.
uint64_t MeminfoValue(const char* text, const char* name)
{
    const size_t nameLength = std::strlen(name);
    for (const char* line = text; *line;) {
        // The colon check keeps a name from matching a longer one that begins with it.
        if (std::strncmp(line, name, nameLength) == 0 && line[nameLength] == ':') {
            const char* p = line + nameLength + 1;
            while (*p == ' ')
                ++p;
            uint64_t value = 0;
            for (; *p >= '0' && *p <= '9'; ++p)
                value = value * 10 + uint64_t(*p - '0');
            return value * 1024;
        }
        const char* next = std::strchr(line, '\n');
        if (!next)
            break;
        line = next + 1;
    }
    return 0;
}

} // namespace

MemoryState ReadMemoryState(MemoryMapReader& maps, const char* meminfoPath)
{
    // Static, so it takes no room on the signal stack; calls must therefore not overlap.
    static char text[8192];
    size_t length = 0;
    const int fd = ::open(meminfoPath, O_RDONLY | O_CLOEXEC);
    for (ssize_t got; fd >= 0 && length + 1 < sizeof text;) {
        got = ::read(fd, text + length, sizeof text - 1 - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        length += size_t(got);
    }
    if (fd >= 0)
        ::close(fd);
    text[length] = '\0';

    MemoryState state;
    state.physical = MeminfoValue(text, "MemTotal");
    state.physicalFree = MeminfoValue(text, "MemAvailable");
    state.swap = MeminfoValue(text, "SwapTotal");
    state.swapFree = MeminfoValue(text, "SwapFree");
    // The guard prevents a division by zero and an unsigned wrap. With 8000 total and 2000 free
    // the result is 75.
    if (state.physical > 0 && state.physicalFree <= state.physical)
        state.percentInUse = int((state.physical - state.physicalFree) * 100 / state.physical);

    uint64_t mapped = 0;
    maps.ForEach([&](const Mapping& mapping) {
        // Mappings that end above the user address space do not count against it.
        if (mapping.end <= kUserAddressSpace)
            mapped += mapping.end - mapping.start;
        return true;
    });
    state.addressSpace = kUserAddressSpace;
    state.addressSpaceFree = mapped < kUserAddressSpace ? kUserAddressSpace - mapped : 0;
    return state;
}

} // namespace crash_report
