#include "platform/atomic_file.h"

#include "platform/file_status.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// What went wrong with which file or folder, then the system's word for why
// after ": " (callers may show that part alone).
std::string Reason(const char* what, const std::filesystem::path& path, int error)
{
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

// The name of the writing process's n-th temporary: it carries the process
// id, so that a temporary whose writer has gone can be told from one still
// being written.
std::string TemporaryName(pid_t writer, unsigned n)
{
    return ".ambrel-" + std::to_string(writer) + "-" + std::to_string(n) + ".tmp";
}

// The writer's process id in a name that TemporaryName gives, digit for
// digit; nothing for any other name.
std::optional<pid_t> TemporaryWriter(std::string_view name)
{
    constexpr std::string_view kPrefix = ".ambrel-";
    if (!name.starts_with(kPrefix))
        return std::nullopt;
    const char* const end = name.data() + name.size();
    pid_t writer = 0;
    unsigned n = 0;
    const auto [afterWriter, writerError] = std::from_chars(name.data() + kPrefix.size(), end, writer);
    if (writerError != std::errc() || afterWriter == end || *afterWriter != '-')
        return std::nullopt;
    if (std::from_chars(afterWriter + 1, end, n).ec != std::errc() || writer <= 0 || TemporaryName(writer, n) != name)
        return std::nullopt;
    return writer;
}

// A process that another user runs is running too; only "no such process" says it has gone.
bool ProcessRuns(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH; }

// A fresh name in the target's folder, so that the rename stays on one file
// system; short, so that a target whose name is near the length limit can
// still be replaced. O_EXCL makes sure no other file is reused.
int CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path* temporary)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate = target.parent_path() / TemporaryName(::getpid(), counter++);
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            *temporary = candidate;
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// A file time as the file system takes it.
struct timespec TimespecFrom(std::filesystem::file_time_type time)
{
    using namespace std::chrono;
    const nanoseconds since = duration_cast<nanoseconds>(file_clock::to_sys(time).time_since_epoch());
    const seconds whole = floor<seconds>(since);
    return {static_cast<time_t>(whole.count()), static_cast<long>((since - whole).count())};
}

// Root gives the new file the old one's owner; another user at least keeps
// its group where they belong to it. Neither is a reason to refuse the save.
void KeepOwner(int fd, const struct stat& old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0)
        return; // the new file stays the saving user's
}

} // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, Durability durability)
    : target_(std::move(target)), durability_(durability)
{
    // Writing through a link must update the file it points to, not replace the link.
    std::error_code ec;
    if (std::filesystem::is_symlink(target_, ec)) {
        auto resolved = std::filesystem::canonical(target_, ec);
        if (!ec)
            target_ = resolved;
    }
    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        // A folder, a device or a FIFO is never replaced by a file.
        error_ = "Cannot replace " + target_.string() + ": not a regular file";
        failed_ = true;
        return;
    }
    // The owner's write bit decides, also for root, who could write anyway:
    // a file its user made read-only is not replaced behind their back.
    if (exists && (old.st_mode & S_IWUSR) == 0) {
        error_ = target_.string() + "\n\nThe file is read-only. You must save to a different filename.";
        readOnly_ = true;
        failed_ = true;
        return;
    }
    int fd = CreateTemporaryBeside(target_, &temporary_);
    if (fd < 0) {
        error_ = Reason("Cannot create a new file in the folder", target_.parent_path(), errno);
        failed_ = true;
        return;
    }
    // The new file keeps the old one's owner, group and permission bits (the
    // owner only where the system allows the change; the bits after it,
    // since a change of owner may clear set-id bits).
    if (exists) {
        KeepOwner(fd, old);
        ::fchmod(fd, old.st_mode & 07777);
    }
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        error_ = Reason("Cannot open a new file for", target_, errno);
        failed_ = true;
        ::close(fd);
        ::unlink(temporary_.c_str());
    }
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (file_) {
        std::fclose(file_);
        ::unlink(temporary_.c_str());
    }
}

bool AtomicFileWriter::Write(std::string_view bytes)
{
    return Write(bytes.data(), bytes.size());
}

bool AtomicFileWriter::Write(const void* data, size_t size)
{
    if (!file_ || failed_)
        return false;
    if (size != 0 && std::fwrite(data, 1, size, file_) != size) {
        error_ = Reason("Cannot write", target_, errno);
        failed_ = true;
    }
    synced_ = synced_ && size == 0;
    return !failed_;
}

bool AtomicFileWriter::Flush()
{
    if (!file_ || failed_)
        return false;
    if (std::fflush(file_) != 0) {
        error_ = Reason("Cannot write", target_, errno);
        failed_ = true;
    }
    return !failed_;
}

void AtomicFileWriter::StartWriteback()
{
    // Only a request: a write it starts that fails makes the sync fail.
    if (Flush())
        ::sync_file_range(::fileno(file_), 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool AtomicFileWriter::Sync()
{
    if (!file_ || failed_)
        return false;
    if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) {
        error_ = Reason("Cannot write", target_, errno);
        failed_ = true;
    }
    synced_ = !failed_;
    return synced_;
}

bool AtomicFileWriter::Commit()
{
    if (!file_)
        return false;
    if (!synced_ && durability_ == Durability::kSynced)
        Sync();
    // Set once every byte is written: a later write would set it anew. A
    // file system that takes no time given leaves that of the writing.
    if (modifiedTime_ && Flush()) {
        const struct timespec times[2] = {{0, UTIME_OMIT}, TimespecFrom(*modifiedTime_)};
        ::futimens(::fileno(file_), times);
    }
    int closed = std::fclose(file_);
    file_ = nullptr;
    if (!failed_ && closed != 0) {
        error_ = Reason("Cannot close", target_, errno);
        failed_ = true;
    }
    if (!failed_ && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error_ = Reason("Cannot replace", target_, errno);
        failed_ = true;
    }
    if (failed_)
        ::unlink(temporary_.c_str());
    else
        FileStatusCache::Forget(target_.native());
    return !failed_;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string* error, Durability durability)
{
    AtomicFileWriter writer(target, durability);
    bool ok = writer.Write(bytes) && writer.Commit();
    if (!ok && error)
        *error = writer.Error();
    return ok;
}

void RemoveStaleOutput(const std::filesystem::path& target)
{
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) && (old.st_mode & S_IWUSR) != 0) {
        ::unlink(target.c_str());
        FileStatusCache::Forget(target.native());
    }
}

void RemoveAbandonedTemporaries(const std::filesystem::path& folder)
{
    // Names are tested as the directory gives them, and the few that match
    // are judged and taken away relative to the folder's descriptor: a
    // folder of many sources and modules costs little more than its reading.
    DIR* const directory = ::opendir(folder.c_str());
    if (!directory)
        return;
    const int descriptor = ::dirfd(directory);
    while (const struct dirent* entry = ::readdir(directory)) {
        const std::optional<pid_t> writer = TemporaryWriter(entry->d_name);
        if (!writer || ProcessRuns(*writer))
            continue;
        struct stat file {};
        if (::fstatat(descriptor, entry->d_name, &file, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(file.st_mode)
            && file.st_uid == ::geteuid())
            ::unlinkat(descriptor, entry->d_name, 0);
    }
    ::closedir(directory);
}

std::optional<std::filesystem::file_time_type> NewFileTime(const std::filesystem::path& folder)
{
    std::filesystem::path probe;
    const int fd = CreateTemporaryBeside(folder / "probe", &probe);
    if (fd < 0)
        return std::nullopt;
    struct stat made {};
    const bool known = ::fstat(fd, &made) == 0;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!known)
        return std::nullopt;
    return FileTimeFrom(made.st_mtim);
}

} // namespace platform
