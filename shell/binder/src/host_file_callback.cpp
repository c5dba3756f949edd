/*
 * Answers the host tables' file test, counting a null or empty path as absent.
 */
#include "binder/host_file_callback.h"

#include "paths/file_checks.h"

namespace shell {

int HostFileExists(const char* path)
{
    return path && *path && FileExists(path) ? 1 : 0;
}

} // namespace shell
