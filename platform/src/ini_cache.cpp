// Settings are read key by key from many places, and from the GUI thread and
// a build's worker at once; each file is parsed once and its parse kept
// while the file stays as it was.
#include "ini_parsed.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <mutex>

namespace platform {
namespace {

// What tells one state of a file from another: every write moves one of them.
struct FileStamp {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
    timespec changed;

    bool operator==(const FileStamp& other) const
    {
        auto same = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
        return device == other.device && inode == other.inode && size == other.size &&
               same(modified, other.modified) && same(changed, other.changed);
    }
};

// A regular file's stamp; nothing for anything else.
std::optional<FileStamp> StampOf(const std::filesystem::path& path)
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileStamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

// A write within the file system's time stamp granularity of a read can
// leave the stamp the read saw, so a parse whose file changed this recently
// is checked against the file's bytes at each use.
constexpr std::chrono::seconds kStampGranularity{2};

std::chrono::system_clock::time_point TimeOf(const timespec& time)
{
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec)));
}

bool SettledBefore(const FileStamp& stamp, std::chrono::system_clock::time_point readStart)
{
    return std::max(TimeOf(stamp.modified), TimeOf(stamp.changed)) + kStampGranularity < readStart;
}

class ParseCache {
public:
    std::shared_ptr<const IniSnapshot::Parsed> Get(const std::filesystem::path& path)
    {
        const std::optional<FileStamp> stamp = StampOf(path);
        if (!stamp)
            return std::make_shared<const IniSnapshot::Parsed>(path); // missing or unreadable: said so at each read
        std::shared_ptr<const IniSnapshot::Parsed> unsettled;
        {
            std::lock_guard lock(mutex_);
            auto entry = FindLocked(path);
            if (entry != entries_.end() && entry->stamp == *stamp) {
                if (entry->settled)
                    return entry->parsed;
                unsettled = entry->parsed;
            }
        }
        const auto readStart = std::chrono::system_clock::now();
        IniFileRead read = ReadIniFile(path);
        std::shared_ptr<const IniSnapshot::Parsed> parsed =
            unsettled && read.bytes == unsettled->bytes ? unsettled
                                                        : std::make_shared<const IniSnapshot::Parsed>(std::move(read));
        // A file that changed while it was read is read again next time.
        if (StampOf(path) == stamp) {
            std::lock_guard lock(mutex_);
            auto entry = FindLocked(path);
            if (entry != entries_.end())
                entries_.erase(entry);
            entries_.push_front({path, *stamp, parsed, SettledBefore(*stamp, readStart)});
            if (entries_.size() > kKeptFiles)
                entries_.pop_back();
        }
        return parsed;
    }

    void Forget(const std::filesystem::path& path)
    {
        std::lock_guard lock(mutex_);
        auto entry = FindLocked(path);
        if (entry != entries_.end())
            entries_.erase(entry);
    }

private:
    struct Entry {
        std::filesystem::path path;
        FileStamp stamp;
        std::shared_ptr<const IniSnapshot::Parsed> parsed;
        bool settled;
    };

    // The program reads a handful of settings files; the latest are kept.
    static constexpr size_t kKeptFiles = 8;

    // The entry of `path`, moved to the front as the latest used.
    std::list<Entry>::iterator FindLocked(const std::filesystem::path& path)
    {
        for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
            if (entry->path == path) {
                entries_.splice(entries_.begin(), entries_, entry);
                return entries_.begin();
            }
        }
        return entries_.end();
    }

    std::mutex mutex_;
    std::list<Entry> entries_;
};

ParseCache& Cache()
{
    static ParseCache cache;
    return cache;
}

} // namespace

std::shared_ptr<const IniSnapshot::Parsed> ParsedIniFile(const std::filesystem::path& path)
{
    return Cache().Get(path);
}

void ForgetParsedIniFile(const std::filesystem::path& path)
{
    Cache().Forget(path);
}

} // namespace platform
