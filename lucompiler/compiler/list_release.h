// Lets go of lists on a thread of their own. A large script's lists are tens
// of MB in thousands of pages, and giving them back takes milliseconds that
// the compile can spend finishing its files instead.
#pragma once

#include <memory>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>
// Known once a C library header is in.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lubrik {

class ListRelease {
public:
    ListRelease() = default;
    ListRelease(const ListRelease&) = delete;
    ListRelease& operator=(const ListRelease&) = delete;
    ~ListRelease() { Wait(); }

    // Takes the lists' contents, leaving them empty, and frees them apart
    // from the caller.
    template <typename... Lists> void Start(Lists&... lists)
    {
        Wait();
        auto taken = std::make_unique<std::tuple<Lists...>>(std::exchange(lists, {})...);
        try {
            thread_ = std::thread([taken = std::move(taken)]() mutable {
                taken.reset();
                ReturnFreedPages();
            });
        } catch (const std::system_error&) {
            // No thread to be had: the lists were freed here, with the task
            // the thread never took.
        }
    }

    // Returns once the lists of the last Start are freed.
    void Wait()
    {
        if (thread_.joinable())
            thread_.join();
    }

private:
    // The C library keeps most of what the lists held for later allocations;
    // its pages go back to the system here, apart from the caller, instead of
    // at the program's exit or never, in a host that goes on running.
    static void ReturnFreedPages()
    {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    }

    std::thread thread_;
};

} // namespace lubrik
