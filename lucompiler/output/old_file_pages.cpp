#include "output/old_file_pages.h"

#include <fcntl.h>
#include <unistd.h>

namespace lubrik {

void DropCachedPages(const std::filesystem::path& path)
{
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return; // no old file
    ::posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
    ::close(file);
}

} // namespace lubrik
