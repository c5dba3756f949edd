#include "failing_allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> failFrom{0}; // 0: nothing fails

void* Allocate(size_t size)
{
    const size_t limit = failFrom.load();
    void* p = limit != 0 && size >= limit ? nullptr : std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    return p;
}

} // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace vawen::test {

ScopedFailingAllocations::ScopedFailingAllocations(size_t fromSize) { failFrom = fromSize; }
ScopedFailingAllocations::~ScopedFailingAllocations() { failFrom = 0; }

} // namespace vawen::test
