#include "platform/file_status.h"

#include <sys/stat.h>

#include <chrono>

namespace platform {
namespace {

thread_local FileStatusCache* tCache = nullptr;

FileStatus StatusFrom(const struct stat& status)
{
    using namespace std::chrono;
    const sys_time<nanoseconds> modified{seconds(status.st_mtim.tv_sec) + nanoseconds(status.st_mtim.tv_nsec)};
    return {true, S_ISREG(status.st_mode), static_cast<std::uint64_t>(status.st_size),
            time_point_cast<std::filesystem::file_time_type::duration>(file_clock::from_sys(modified))};
}

} // namespace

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

FileStatusCache::FileStatusCache() : outer_(tCache) { tCache = this; }

FileStatusCache::~FileStatusCache() { tCache = outer_; }

const FileStatus* FileStatusCache::Known(const std::string& path)
{
    if (!tCache)
        return nullptr;
    const auto found = tCache->statuses_.find(path);
    return found == tCache->statuses_.end() ? nullptr : &found->second;
}

void FileStatusCache::Note(const std::string& path, const struct stat& status)
{
    if (tCache)
        tCache->statuses_.insert_or_assign(path, StatusFrom(status));
}

void FileStatusCache::Forget(const std::string& path)
{
    if (tCache)
        tCache->statuses_.erase(path);
}

} // namespace platform
