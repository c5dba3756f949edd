#include "output/old_file_pages.h"

#include <fcntl.h>
#include <unistd.h>

namespace lubrik {

void DropCachedPages(const std::filesystem::path& path)
{
    // Without waiting: a FIFO put there since the size was read would block the open.
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        return; // no old file
    ::posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
    ::close(file);
}

} // namespace lubrik
