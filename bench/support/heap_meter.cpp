/*
 * Each operator defined here goes through Allocate or Free, which add and subtract the block's
 * malloc_usable_size, so freeing a block takes off exactly what it added, rounding included.
 */
#include "heap_meter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<size_t> inUse{0}, peak{0}, start{0};

void* Allocate(size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    const size_t now = inUse += malloc_usable_size(p);
    // A failed exchange reloads `seen`, so the loop ends once this total is stored or another
    // thread has stored one at least as high.
    for (size_t seen = peak; now > seen && !peak.compare_exchange_weak(seen, now);) {
    }
    return p;
}

void Free(void* p)
{
    if (p) {
        inUse -= malloc_usable_size(p);
        std::free(p);
    }
}

} // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, size_t) noexcept { Free(p); }
void operator delete[](void* p, size_t) noexcept { Free(p); }

namespace heap_meter {

void ResetPeak()
{
    start = inUse.load();
    peak = start.load();
}

size_t PeakAboveStart() { return peak - start; }

} // namespace heap_meter
