#include "usb/device_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace debugger {
namespace {

constexpr size_t kCutFrom = 10;
// Keeps the file name within the file system's limit with its prefix.
constexpr size_t kLongestLockName = 200;

bool KeptInLockName(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.'
        || c == '#' || c == '&' || c == '-';
}

// A folder of our own: made 0700 when missing, refused when it is a link,
// someone else's, or open to others.
bool IsPrivateFolder(const std::filesystem::path& folder)
{
    ::mkdir(folder.c_str(), 0700);
    struct stat status {};
    return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid()
        && (status.st_mode & 077) == 0;
}

} // namespace

std::string DeviceLockName(std::string_view deviceName)
{
    std::string_view cut = deviceName;
    const size_t from = deviceName.find('#', kCutFrom);
    const size_t to = deviceName.find('{', kCutFrom);
    if (from != std::string_view::npos && to != std::string_view::npos && from < to)
        cut = deviceName.substr(from, to - from);
    std::string name(cut.substr(0, kLongestLockName));
    for (char& c : name)
        if (!KeptInLockName(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

std::filesystem::path DeviceLockFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && std::filesystem::path(runtime).is_absolute())
        return runtime;
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error)
        return {};
    std::filesystem::path own = temporary / ("ambrel-" + std::to_string(::geteuid()));
    return IsPrivateFolder(own) ? own : std::filesystem::path();
}

std::filesystem::path DeviceLockPath(std::string_view deviceName)
{
    const std::filesystem::path folder = DeviceLockFolder();
    if (folder.empty())
        return {};
    return folder / ("ambrel-usb-" + DeviceLockName(deviceName) + ".lock");
}

std::unique_ptr<DeviceLock> DeviceLock::Take(std::string_view deviceName, bool* heldElsewhere)
{
    if (heldElsewhere)
        *heldElsewhere = false;
    const std::filesystem::path path = DeviceLockPath(deviceName);
    if (path.empty())
        return nullptr;
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return nullptr;
    int result;
    do
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        if (heldElsewhere)
            *heldElsewhere = errno == EWOULDBLOCK;
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<DeviceLock>(new DeviceLock(descriptor));
}

DeviceLock::~DeviceLock()
{
    ::close(descriptor_);
}

} // namespace debugger
