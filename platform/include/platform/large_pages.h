// Memory for large buffers that are filled soon after they are made and
// kept (the assembler's arena, its name index, a settings file): backed by
// 2 MiB pages where the kernel allows it, one page fault per 2 MiB
// instead of one per 4 KiB. The backing is a hint; the memory is the same.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace platform {

inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

// `bytes` rounded up to whole large pages.
constexpr std::size_t WholeLargePages(std::size_t bytes) { return (bytes + kLargePageBytes - 1) & ~(kLargePageBytes - 1); }

// Zero-filled anonymous memory of `bytes` bytes that starts on a large-page
// boundary; its pages are only backed once touched. Without `advise` the
// caller asks for large pages itself, on the parts it fills in whole.
// Throws std::bad_alloc.
void* MapLargePages(std::size_t bytes, bool advise = true);
// Gives back what MapLargePages returned for `bytes`.
void UnmapLargePages(void* memory, std::size_t bytes);
// Asks for large pages on the whole large pages inside [data, data + bytes).
void AdviseLargePages(void* data, std::size_t bytes);
// Backs the whole pages inside [data, data + bytes) now, in one call rather
// than a fault per page; their content stays as it is.
void PopulatePages(void* data, std::size_t bytes);

// For containers that grow large: blocks of `kFromBytes` and more are
// mapped as above in whole large pages, smaller ones come from the heap.
template <typename T, std::size_t kFromBytes = kLargePageBytes>
struct LargePageAllocator {
    using value_type = T;
    template <typename U>
    struct rebind {
        using other = LargePageAllocator<U, kFromBytes>;
    };
    LargePageAllocator() = default;
    template <typename U>
    LargePageAllocator(const LargePageAllocator<U, kFromBytes>&) noexcept
    {
    }
    T* allocate(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
        return static_cast<T*>(bytes >= kFromBytes ? MapLargePages(WholeLargePages(bytes)) : ::operator new(bytes));
    }
    void deallocate(T* memory, std::size_t count) noexcept
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes >= kFromBytes)
            UnmapLargePages(memory, WholeLargePages(bytes));
        else
            ::operator delete(memory);
    }
    template <typename U>
    bool operator==(const LargePageAllocator<U, kFromBytes>&) const noexcept
    {
        return true;
    }
};

// Bytes from the allocator above, given back with the count they were made with.
struct LargePageBytesRelease {
    std::size_t count = 0;
    void operator()(char* bytes) const { LargePageAllocator<char>().deallocate(bytes, count); }
};
using LargePageBytes = std::unique_ptr<char[], LargePageBytesRelease>;

inline LargePageBytes MakeLargePageBytes(std::size_t count)
{
    return LargePageBytes(LargePageAllocator<char>().allocate(count), LargePageBytesRelease{count});
}

} // namespace platform
