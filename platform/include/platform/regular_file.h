// Every named input (a source, a script, a project, a settings file) must be
// a regular file: a FIFO would block the program in its open, and a device
// such as /dev/zero would be read until memory runs out. Every read of a
// file a user names opens it here.
#pragma once

#include "platform/large_pages.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace platform {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The file open for reading bytes, for readers that seek; none when it does
// not open or is no regular file (links are followed). The open never waits.
FilePtr OpenRegularFile(const std::filesystem::path& path);

// True when `path` (links followed) is a regular file that opens for reading.
bool CanReadRegularFile(const std::filesystem::path& path);

// The size of a regular file that opens for reading; nothing otherwise.
std::optional<std::uint64_t> RegularFileSize(const std::filesystem::path& path);

inline constexpr std::uint64_t kNoSizeLimit = std::numeric_limits<std::uint64_t>::max();

// The whole content of a regular file; nothing when it does not open, is no
// regular file, is larger than `limit` bytes or cannot be read. A file too
// large for memory throws std::bad_alloc, so that the caller can say so.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uint64_t limit = kNoSizeLimit);

// The bytes of a large file that is read whole and kept (a settings file
// parsed once): from 256 KiB on they lie in whole large pages, one page
// fault per 2 MiB rather than one per 4 KiB.
using LargeFileBytes = std::basic_string<char, std::char_traits<char>, LargePageAllocator<char, std::size_t{256} << 10>>;
std::optional<LargeFileBytes> ReadLargeRegularFile(const std::filesystem::path& path,
                                                   std::uint64_t limit = kNoSizeLimit);

} // namespace platform
