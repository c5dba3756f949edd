/*
 * Stands in for rename and forwards to the next definition, found by dlsym, except for the one
 * call chosen by number.
 */
#include "testsupport/rename_fault.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dlfcn.h>

namespace {

std::atomic<int> failAt{0};
std::atomic<int> seen{0};

} // namespace

extern "C" int rename(const char* from, const char* to) noexcept
{
    using Rename = int (*)(const char*, const char*);
    static const Rename real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    // Calls count only while armed: with nth 2 the first passes, the second fails, the third
    // passes.
    if (failAt != 0 && ++seen == failAt) {
        errno = EIO;
        return -1;
    }
    return real(from, to);
}

namespace testsupport {

ScopedRenameFault::ScopedRenameFault(int nth)
{
    seen = 0;
    failAt = nth;
}

ScopedRenameFault::~ScopedRenameFault()
{
    failAt = 0;
}

int ScopedRenameFault::Renames() const
{
    return seen;
}

} // namespace testsupport
