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

// A regular file open for reading (links followed), for a reader that takes
// it in pieces: closed when it does not open or is no regular file. The
// open never waits.
class RegularFileReader {
public:
    explicit RegularFileReader(const std::filesystem::path& path);
    ~RegularFileReader();
    RegularFileReader(const RegularFileReader&) = delete;
    RegularFileReader& operator=(const RegularFileReader&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    std::uint64_t Size() const { return size_; } // as it was opened
    // Up to `count` bytes from where the last read ended: how many, 0 at
    // the end; nothing when the read failed.
    std::optional<std::size_t> Read(char* into, std::size_t count);
    int Release(); // the descriptor, now the caller's to close

private:
    int fd_;
    std::uint64_t size_ = 0;
};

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
