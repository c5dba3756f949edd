/*
 * Defines an fwrite that fails with ENOSPC for regular files while a ScopedFullDisk lives, and
 * passes other writes to the next fwrite in the library search order.
 */
#include "testsupport/full_disk.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<bool> full{false};

bool IsFileOnDisk(FILE* stream)
{
    const int fd = ::fileno(stream);
    struct stat status {};
    // Standard output and error are exempt even when redirected to a file, so test reports still
    // get written.
    return fd != STDOUT_FILENO && fd != STDERR_FILENO && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

extern "C" size_t fwrite(const void* data, size_t size, size_t count, FILE* stream)
{
    using Fwrite = size_t (*)(const void*, size_t, size_t, FILE*);
    static const Fwrite real = reinterpret_cast<Fwrite>(::dlsym(RTLD_NEXT, "fwrite"));
    if (full && size != 0 && count != 0 && IsFileOnDisk(stream)) {
        errno = ENOSPC;
        return 0;
    }
    return real(data, size, count, stream);
}

namespace testsupport {

ScopedFullDisk::ScopedFullDisk() { full = true; }

ScopedFullDisk::~ScopedFullDisk() { full = false; }

} // namespace testsupport
