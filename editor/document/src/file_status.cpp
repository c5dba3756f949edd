/*
 * Asks the file system for a file's time and size, and whether its owner may write it.
 */
#include "file_status.h"

#include "editor/file_stamp.h"

#include <sys/stat.h>

namespace editor {

FileStamp StampOf(const std::string& path)
{
    struct stat status {};
    // A file that cannot be examined gives the empty stamp.
    if (::stat(path.c_str(), &status) != 0)
        return {};
    // The time in nanoseconds: 2 s and 5 ns make 2000000005.
    return {static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
            static_cast<int64_t>(status.st_size)};
}

bool IsReadOnlyFile(const std::string& path)
{
    struct stat status {};
    // A missing file does not count as read-only.
    return ::stat(path.c_str(), &status) == 0 && (status.st_mode & S_IWUSR) == 0;
}

} // namespace editor
