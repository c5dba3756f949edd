// Every named input (a source, a script, a project, a settings file) must be
// a regular file: a FIFO would block the program in its open, and a device
// such as /dev/zero would be read until memory runs out.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// True when `path` (links followed) is a regular file that opens for reading.
bool CanReadRegularFile(const std::filesystem::path& path);

// The whole content of a regular file; nothing when it does not open, is no
// regular file or cannot be read. A file too large for memory throws
// std::bad_alloc, so that the caller can say so.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path);

} // namespace platform
