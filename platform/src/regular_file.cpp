#include "platform/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
            size_ = status.st_size;
    }
    ~RegularFileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    RegularFileDescriptor(const RegularFileDescriptor&) = delete;
    RegularFileDescriptor& operator=(const RegularFileDescriptor&) = delete;

    int Fd() const { return fd_; }
    off_t Size() const { return size_; }

private:
    int fd_;
    off_t size_ = 0;
};

} // namespace

bool CanReadRegularFile(const std::filesystem::path& path)
{
    return RegularFileDescriptor(path).Fd() >= 0;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path)
{
    RegularFileDescriptor file(path);
    if (file.Fd() < 0)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(static_cast<size_t>(file.Size()));
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(file.Fd(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return bytes;
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

} // namespace platform
