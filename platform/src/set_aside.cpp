/*
 * Moves a file out of the way by renaming it to its own name plus a suffix, with a number added
 * while earlier names are taken. SetAsideFile tries the names from CopyName in turn, and the errno
 * left by RenameToFreeName decides whether it goes on or gives up.
 */
#include "platform/set_aside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// For a.txt and the suffix .bad, copy 1 gives a.txt.bad and copy 3 gives a.txt.bad.3.
std::filesystem::path CopyName(const std::filesystem::path& file, std::string_view suffix, int copy)
{
    std::filesystem::path name = file;
    name += suffix;
    if (copy > 1)
        name += "." + std::to_string(copy);
    return name;
}

// Renames without replacing: false with errno EEXIST when `to` is taken.
bool RenameToFreeName(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL)
        return false;
    // A file system without the no-replace rename: a look first.
    std::error_code ignored;
    // symlink_status does not follow links, so a dangling link counts as a taken name too.
    if (std::filesystem::symlink_status(to, ignored).type() != std::filesystem::file_type::not_found) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

std::optional<std::filesystem::path> SetAsideFile(const std::filesystem::path& file, std::string_view suffix,
                                                  std::string* error)
{
    for (int copy = 1; copy <= kMaxSetAsideCopies; ++copy) {
        std::filesystem::path aside = CopyName(file, suffix, copy);
        if (RenameToFreeName(file, aside))
            return aside;
        // Only a taken name is worth another try.
        if (errno != EEXIST) {
            if (error)
                *error = std::strerror(errno);
            return std::nullopt;
        }
    }
    if (error)
        *error = "all " + std::to_string(kMaxSetAsideCopies) + " names of its copies are taken";
    return std::nullopt;
}

} // namespace platform
