/*
 * Routes the program's heap requests through one gate that can refuse them by size. TryAllocate
 * compares a request with failFrom and returns null at or above that limit; Allocate turns the
 * null into std::bad_alloc for the throwing forms. ScopedFailingAllocations sets the limit for its
 * lifetime. The limit is shared by the whole process, so allocations on other threads meet it too.
 */
#include "failing_allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Every form of the global allocation functions is replaced, so that all of
// them, also under a sanitizer, allocate and free alike (malloc and free).
namespace {

std::atomic<size_t> failFrom{0}; // 0: nothing fails

void* TryAllocate(size_t size, size_t alignment = 0) noexcept
{
    // Read once, so that the zero test and the comparison see the same limit even if another
    // thread changes it between them.
    const size_t limit = failFrom.load();
    if (limit != 0 && size >= limit)
        return nullptr;
    // malloc(0) may return null, which Allocate would take for a failure.
    if (size == 0)
        size = 1;
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(size);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at alignment 64 become 163 / 64 * 64 = 128. The limit was compared with the unrounded 100.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* Allocate(size_t size, size_t alignment = 0)
{
    if (void* p = TryAllocate(size, alignment))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return TryAllocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return TryAllocate(size); }
void* operator new(size_t size, std::align_val_t a) { return Allocate(size, size_t(a)); }
void* operator new[](size_t size, std::align_val_t a) { return Allocate(size, size_t(a)); }
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return TryAllocate(size, size_t(a));
}
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return TryAllocate(size, size_t(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace vawen::test {

ScopedFailingAllocations::ScopedFailingAllocations(size_t fromSize) { failFrom = fromSize; }
// Goes back to 0, not to an outer scope's limit, so scopes are not meant to be nested.
ScopedFailingAllocations::~ScopedFailingAllocations() { failFrom = 0; }

} // namespace vawen::test
