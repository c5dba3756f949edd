/*
 * Opens paths for reading only when they name a regular file, and reads such files whole into one
 * of three kinds of buffer. Every open goes through RegularFileReader, which owns the descriptor
 * until its destructor closes it or Release gives it away. The three whole-file readers share
 * ReadWhole, which enforces the size limit, and FileText supplies the reserve, resize and append
 * that ReadWhole needs from a buffer.
 */
#include "platform/regular_file.h"
#include "platform/file_status.h"
#include "platform/file_text.h"

#include "platform/large_pages.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

// The descriptor's own status decides, whatever a build learnt of the path
// before: the file read is the one checked. What it shows is noted for the
// build's next question.
RegularFileReader::RegularFileReader(const std::filesystem::path& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY))
{
    if (fd_ < 0)
        return;
    struct stat status;
    // O_NONBLOCK lets the open return at once even for a FIFO without a writer, so the type can be
    // checked here on the open descriptor. Anything refused is closed and fd_ goes back to -1,
    // which the destructor skips.
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    FileStatusCache::Note(path.native(), status);
    size_ = static_cast<std::uint64_t>(status.st_size);
}

RegularFileReader::~RegularFileReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// May deliver fewer bytes than asked for, and 0 at the end of the file. A read interrupted by a
// signal is repeated; any other error gives nullopt.
std::optional<std::size_t> RegularFileReader::Read(char* into, std::size_t count)
{
    for (;;) {
        const ssize_t got = ::read(fd_, into, count);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            return std::nullopt;
    }
}

// The caller must close the descriptor from here on; the -1 left behind keeps the destructor from
// closing it too.
int RegularFileReader::Release() { return std::exchange(fd_, -1); }

FilePtr OpenRegularFile(const std::filesystem::path& path)
{
    RegularFileReader file(path);
    if (!file.IsOpen())
        return nullptr;
    FilePtr stream(::fdopen(file.Fd(), "rb"));
    // fdopen takes the descriptor over only when it succeeds. After a failure the reader still
    // owns it and closes it on return.
    if (stream)
        file.Release();
    return stream;
}

bool CanReadRegularFile(const std::filesystem::path& path)
{
    return RegularFileReader(path).IsOpen();
}

std::optional<std::uint64_t> RegularFileSize(const std::filesystem::path& path)
{
    RegularFileReader file(path);
    if (!file.IsOpen())
        return std::nullopt;
    return file.Size();
}

namespace {

template <typename Bytes> void ReserveFor(Bytes& bytes, size_t size)
{
    if (size >= kLargePageBytes) {
        // A large file is filled right away: back it at once.
        bytes.reserve(size);
        PopulatePages(bytes.data(), size);
    }
}

// Chosen over the template for LargeFileBytes, so these are reserved at any size and PopulatePages
// is not called.
void ReserveFor(LargeFileBytes& bytes, size_t size) { bytes.reserve(size); }

template <typename Bytes>
std::optional<Bytes> ReadWhole(const std::filesystem::path& path, std::uint64_t limit)
{
    RegularFileReader file(path);
    if (!file.IsOpen() || file.Size() > limit)
        return std::nullopt;
    // Read in place up to the size the file had; what it gained since then
    // comes in pieces, held to the limit too.
    Bytes bytes;
    const auto size = static_cast<size_t>(file.Size());
    ReserveFor(bytes, size);
    bytes.resize(size);
    size_t have = 0;
    char piece[65536];
    for (;;) {
        // Say the file had 10 bytes and grew to 12: reads fill the first 10 in place, then have
        // equals the size and the last 2 go through piece. A file that reports size 0 is read
        // through piece from the start.
        const bool inPlace = have < bytes.size();
        const std::optional<size_t> got =
            inPlace ? file.Read(bytes.data() + have, bytes.size() - have) : file.Read(piece, sizeof piece);
        if (!got)
            return std::nullopt;
        if (*got == 0) {
            // Cuts off the unread tail when the file shrank after its size was taken: 10 expected
            // but 7 read leaves 7.
            bytes.resize(have);
            return bytes;
        }
        if (have + *got > limit)
            return std::nullopt;
        if (!inPlace)
            bytes.append(piece, *got);
        have += *got;
    }
}

} // namespace

// Allocates one byte more than the capacity for the closing zero. The test of bytes_ makes even a
// first reserve(0) allocate, so resize has a place to write that zero.
void FileText::reserve(std::size_t capacity)
{
    if (capacity <= capacity_ && bytes_)
        return;
    LargePageBytes grown = MakeLargePageBytes(capacity + 1);
    if (size_ != 0)
        std::memcpy(grown.get(), bytes_.get(), size_);
    grown[size_] = '\0';
    bytes_ = std::move(grown);
    capacity_ = capacity;
}

void FileText::resize(std::size_t size)
{
    reserve(size);
    size_ = size;
    bytes_[size_] = '\0';
}

void FileText::append(const char* bytes, std::size_t count)
{
    // Doubling keeps repeated small appends from copying the text each time: full at 100, adding
    // 10 reserves 200, not 110.
    if (size_ + count > capacity_)
        reserve(std::max(size_ + count, capacity_ * 2));
    std::memcpy(bytes_.get() + size_, bytes, count);
    resize(size_ + count);
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uint64_t limit)
{
    return ReadWhole<std::string>(path, limit);
}

std::optional<LargeFileBytes> ReadLargeRegularFile(const std::filesystem::path& path, std::uint64_t limit)
{
    return ReadWhole<LargeFileBytes>(path, limit);
}

std::optional<FileText> ReadRegularFileText(const std::filesystem::path& path, std::uint64_t limit)
{
    return ReadWhole<FileText>(path, limit);
}

} // namespace platform
