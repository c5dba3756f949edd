/*
 * Hands out anonymous memory that begins on a large-page boundary and passes hints about its pages
 * to the kernel. Mapping takes more than asked, trims both ends and can then request huge pages.
 * The advice and populate calls round their range inward, so no page shared with neighbouring data
 * is touched. Only a failed mapping throws; the results of the hints are ignored.
 */
#include "platform/large_pages.h"

#include <cstdint>
#include <sys/mman.h>

namespace platform {
namespace {

constexpr std::uintptr_t kSmallPageBytes = 4096;

} // namespace

void* MapLargePages(std::size_t bytes, bool advise)
{
    // Map one large page more than asked, then give back what lies before
    // the first boundary and after the end.
    const std::size_t spare = kLargePageBytes;
    bytes = (bytes + kSmallPageBytes - 1) & ~(kSmallPageBytes - 1);
    void* mapped = ::mmap(nullptr, bytes + spare, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + spare - 1) & ~(std::uintptr_t{spare} - 1);
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    // Head and tail together make up the spare: with 2 MiB large pages, a start 4 KiB below a
    // boundary gives back 4 KiB before and 2044 KiB after.
    const std::size_t tail = start + bytes + spare - (aligned + bytes);
    if (tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    void* memory = reinterpret_cast<void*>(aligned);
    if (advise)
        AdviseLargePages(memory, bytes);
    return memory;
}

// munmap drops every page the range touches, so the size first asked for will do, unrounded.
void UnmapLargePages(void* memory, std::size_t bytes) { ::munmap(memory, bytes); }

void AdviseLargePages(void* data, std::size_t bytes)
{
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + kLargePageBytes - 1) & ~(std::uintptr_t{kLargePageBytes} - 1);
    // Rounded down, so a range holding no whole large page gets no advice.
    const std::uintptr_t last = (start + bytes) & ~(std::uintptr_t{kLargePageBytes} - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void PopulatePages(void* data, std::size_t bytes)
{
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + kSmallPageBytes - 1) & ~(kSmallPageBytes - 1);
    const std::uintptr_t last = (start + bytes) & ~(kSmallPageBytes - 1);
    // Older kernels refuse the request; the pages then fault in as they are written.
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

} // namespace platform
