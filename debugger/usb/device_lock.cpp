/*
 * Takes a lock without waiting, on a file whose name is derived from the device's. Take finds a
 * folder, opens or creates the file there and locks it; the descriptor then belongs to the
 * DeviceLock, and closing it releases the lock. The file stays behind, since its existence means
 * nothing: only the flock counts.
 */
#include "usb/device_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace debugger {
namespace {

constexpr size_t kCutFrom = 10;
// Keeps the file name within the file system's limit with its prefix.
constexpr size_t kLongestLockName = 200;

// '/' is not kept, so a device name cannot lead out of the lock folder.
bool KeptInLockName(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.'
        || c == '#' || c == '&' || c == '-';
}

// A folder of our own: made 0700 when missing, refused when it is a link,
// someone else's, or open to others. Answers why it is refused; empty when
// it is ours.
std::string PrivateFolderFault(const std::filesystem::path& folder)
{
    // Creates first and accepts EEXIST, so the checks below judge whatever is there, new or old.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::strerror(errno);
    struct stat status {};
    // lstat does not follow a link, so a link to a folder fails the S_ISDIR check.
    if (::lstat(folder.c_str(), &status) != 0)
        return std::strerror(errno);
    if (!S_ISDIR(status.st_mode))
        return "not a folder";
    if (status.st_uid != ::geteuid())
        return "owned by another user";
    // Any group or other bit refuses the folder: 0750 & 077 leaves 050.
    if ((status.st_mode & 077) != 0)
        return "open to other users";
    return {};
}

// DeviceLockFolder, or why none can be had.
std::filesystem::path LockFolder(DeviceLockRefusal& refusal)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An empty or relative value counts as unset.
    if (runtime && *runtime && std::filesystem::path(runtime).is_absolute())
        return runtime;
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) {
        // The failed call gives no path, so the refusal names the folder from the environment or
        // /tmp.
        const char* named = std::getenv("TMPDIR");
        refusal.path = named && *named ? named : "/tmp";
        refusal.reason = error.message();
        return {};
    }
    std::filesystem::path own = temporary / ("ambrel-" + std::to_string(::geteuid()));
    refusal.reason = PrivateFolderFault(own);
    if (refusal.reason.empty())
        return own;
    refusal.path = std::move(own);
    return {};
}

std::string LockFileName(std::string_view deviceName)
{
    // At most 11 + 200 + 5 = 216 bytes, below the usual limit of 255.
    return "ambrel-usb-" + DeviceLockName(deviceName) + ".lock";
}

} // namespace

std::string DeviceLockName(std::string_view deviceName)
{
    std::string_view cut = deviceName;
    const size_t from = deviceName.find('#', kCutFrom);
    const size_t to = deviceName.find('{', kCutFrom);
    // The cut keeps the '#' and leaves out the '{'. Without from < to the unsigned difference
    // would wrap.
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
    DeviceLockRefusal ignored;
    return LockFolder(ignored);
}

std::filesystem::path DeviceLockPath(std::string_view deviceName)
{
    const std::filesystem::path folder = DeviceLockFolder();
    // Joining an empty folder with the name would give a path relative to the current directory.
    if (folder.empty())
        return {};
    return folder / LockFileName(deviceName);
}

std::unique_ptr<DeviceLock> DeviceLock::Take(std::string_view deviceName, DeviceLockRefusal* refusal)
{
    DeviceLockRefusal ignored;
    DeviceLockRefusal& why = refusal ? *refusal : ignored;
    // Clears what an earlier call left in the caller's refusal.
    why = {};
    const std::filesystem::path folder = LockFolder(why);
    if (folder.empty())
        return nullptr;
    const std::filesystem::path path = folder / LockFileName(deviceName);
    // A file left from before is simply reused. O_CLOEXEC matters because a program started from
    // here would otherwise inherit the descriptor and keep the lock alive.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        why.path = path;
        why.reason = std::strerror(errno);
        return nullptr;
    }
    int result;
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK; a call broken off by a signal is
    // repeated.
    do
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        if (errno == EWOULDBLOCK) {
            why.heldElsewhere = true;
        } else {
            // errno is read before close, which could change it.
            why.path = path;
            why.reason = std::strerror(errno);
        }
        ::close(descriptor);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<DeviceLock>(new DeviceLock(descriptor));
}

DeviceLock::~DeviceLock()
{
    ::close(descriptor_);
}

} // namespace debugger
