#include "platform/regular_file.h"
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
namespace {

// The descriptor of a regular file open for reading, or -1. The open never
// waits: a FIFO with no writer would otherwise block it.
class RegularFileDescriptor {
public:
    explicit RegularFileDescriptor(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY))
    {
        struct stat status;
        if (fd_ >= 0 && (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode))) {
            ::close(fd_);
            fd_ = -1;
        }
        if (fd_ >= 0)
            size_ = static_cast<std::uint64_t>(status.st_size);
    }
    ~RegularFileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    RegularFileDescriptor(const RegularFileDescriptor&) = delete;
    RegularFileDescriptor& operator=(const RegularFileDescriptor&) = delete;

    int Fd() const { return fd_; }
    std::uint64_t Size() const { return size_; }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
    std::uint64_t size_ = 0;
};

} // namespace

FilePtr OpenRegularFile(const std::filesystem::path& path)
{
    RegularFileDescriptor file(path);
    if (file.Fd() < 0)
        return nullptr;
    FilePtr stream(::fdopen(file.Fd(), "rb"));
    if (stream)
        file.Release();
    return stream;
}

bool CanReadRegularFile(const std::filesystem::path& path)
{
    return RegularFileDescriptor(path).Fd() >= 0;
}

std::optional<std::uint64_t> RegularFileSize(const std::filesystem::path& path)
{
    RegularFileDescriptor file(path);
    if (file.Fd() < 0)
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

void ReserveFor(LargeFileBytes& bytes, size_t size) { bytes.reserve(size); }

template <typename Bytes>
std::optional<Bytes> ReadWhole(const std::filesystem::path& path, std::uint64_t limit)
{
    RegularFileDescriptor file(path);
    if (file.Fd() < 0 || file.Size() > limit)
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
        const bool inPlace = have < bytes.size();
        ssize_t got = inPlace ? ::read(file.Fd(), bytes.data() + have, bytes.size() - have)
                              : ::read(file.Fd(), piece, sizeof piece);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0) {
            bytes.resize(have);
            return bytes;
        }
        if (have + static_cast<size_t>(got) > limit)
            return std::nullopt;
        if (!inPlace)
            bytes.append(piece, static_cast<size_t>(got));
        have += static_cast<size_t>(got);
    }
}

} // namespace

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
