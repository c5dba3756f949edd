/*
 * Parses a memory map text line by line with plain system calls and fixed buffers, so it allocates
 * nothing. Next takes characters from buffer_, refills it with read when it is used up, and splits
 * the line into a Mapping. Open must have succeeded first, and it also discards leftovers of an
 * earlier pass.
 */
#include "crash_report/memory_map.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace crash_report {
namespace {

// Stops at the first character that is not a lower-case hex digit and leaves p there; without
// digits the result is 0.
uint64_t ParseHex(const char*& p)
{
    uint64_t value = 0;
    for (;; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9')
            value = value * 16 + uint64_t(c - '0');
        else if (c >= 'a' && c <= 'f')
            value = value * 16 + uint64_t(c - 'a' + 10);
        else
            return value;
    }
}

void SkipField(const char*& p)
{
    while (*p && *p != ' ')
        ++p;
    while (*p == ' ')
        ++p;
}

} // namespace

bool MemoryMapReader::Open()
{
    do
        fd_ = ::open(mapsPath_, O_RDONLY | O_CLOEXEC);
    while (fd_ < 0 && errno == EINTR);
    begin_ = end_ = 0;
    return fd_ >= 0;
}

void MemoryMapReader::Close()
{
    ::close(fd_);
    fd_ = -1;
}

// One line into line_ (cut to its size; the rest of a longer line is
// skipped), then its fields: "start-end perms offset dev inode   path".
bool MemoryMapReader::Next(Mapping& mapping)
{
    size_t length = 0;
    // Separates an empty line from the end of the file, and lets a last line without a line feed
    // still count.
    bool any = false;
    for (;;) {
        if (begin_ == end_) {
            ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            begin_ = 0;
            end_ = size_t(got);
        }
        any = true;
        const char c = buffer_[begin_++];
        if (c == '\n')
            break;
        if (length + 1 < sizeof line_)
            line_[length++] = c;
    }
    if (!any)
        return false;
    line_[length] = '\0';

    const char* p = line_;
    mapping.start = uintptr_t(ParseHex(p));
    if (*p == '-')
        ++p;
    mapping.end = uintptr_t(ParseHex(p));
    while (*p == ' ')
        ++p;
    mapping.readable = *p == 'r';
    SkipField(p);
    mapping.offset = ParseHex(p);
    while (*p == ' ')
        ++p;
    SkipField(p); // device
    SkipField(p); // inode
    // Points into line_, so the path is valid only until the next call.
    mapping.path = p;
    return true;
}

// The end address is exclusive. The outputs change only when a mapping is found, and pathSize must
// be at least 1. Returning false from the callback stops the walk.
bool FindMapping(MemoryMapReader& maps, uintptr_t address, uintptr_t& start, uintptr_t& end,
                 char* path, size_t pathSize)
{
    bool found = false;
    maps.ForEach([&](const Mapping& mapping) {
        if (address < mapping.start || address >= mapping.end)
            return true;
        start = mapping.start;
        end = mapping.end;
        const size_t length = strnlen(mapping.path, pathSize - 1);
        std::memcpy(path, mapping.path, length);
        path[length] = '\0';
        found = true;
        return false;
    });
    return found;
}

} // namespace crash_report
