#include "platform/file_status.h"

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {
namespace {

// The thread whose cache is in use, and that cache, which only that thread
// reads or changes. One build keeps statuses at a time; another thread asks
// the file system each time. Not a thread-local variable: the companion
// libraries link this code too, and their dynamic thread storage outlives
// an unloaded library where the leak checker still scans it.
std::atomic<std::thread::id> gOwner{};
FileStatusCache* gCache = nullptr;

FileStatusCache* ThisThreadsCache()
{
    return gOwner.load(std::memory_order_acquire) == std::this_thread::get_id() ? gCache : nullptr;
}

FileStatus StatusFrom(const struct stat& status)
{
    return {true, S_ISREG(status.st_mode), static_cast<std::uint64_t>(status.st_size), FileTimeFrom(status.st_mtim)};
}

} // namespace

std::filesystem::file_time_type FileTimeFrom(const struct timespec& time)
{
    using namespace std::chrono;
    const sys_time<nanoseconds> since{seconds(time.tv_sec) + nanoseconds(time.tv_nsec)};
    return time_point_cast<std::filesystem::file_time_type::duration>(file_clock::from_sys(since));
}

FileStatus StatusOf(const std::string& path)
{
    if (const FileStatus* known = FileStatusCache::Known(path))
        return *known;
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return {};
    FileStatusCache::Note(path, status);
    return StatusFrom(status);
}

FileStatusCache::FileStatusCache()
{
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id none;
    if (gOwner.load(std::memory_order_acquire) == self)
        outer_ = gCache;
    else if (!gOwner.compare_exchange_strong(none, self, std::memory_order_acquire))
        return;
    gCache = this;
    inUse_ = true;
}

FileStatusCache::~FileStatusCache()
{
    if (!inUse_)
        return;
    gCache = outer_;
    if (!outer_)
        gOwner.store(std::thread::id(), std::memory_order_release);
}

const FileStatus* FileStatusCache::Known(const std::string& path)
{
    FileStatusCache* cache = ThisThreadsCache();
    if (!cache)
        return nullptr;
    const auto found = cache->statuses_.find(path);
    return found == cache->statuses_.end() ? nullptr : &found->second;
}

void FileStatusCache::Note(const std::string& path, const struct stat& status)
{
    if (FileStatusCache* cache = ThisThreadsCache())
        cache->statuses_.insert_or_assign(path, StatusFrom(status));
}

void FileStatusCache::Forget(const std::string& path)
{
    if (FileStatusCache* cache = ThisThreadsCache())
        cache->statuses_.erase(path);
}

} // namespace platform
