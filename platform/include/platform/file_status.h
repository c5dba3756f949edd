// The status of files (links followed), asked of the file system once per
// file while a FileStatusCache is in use on the asking thread: a project
// build checks the same sources, includes and module files over and over
// (an include once per module that lists it, a module file in its check,
// its source list and the link). Only files that were found are kept, so a
// missing file is asked again; a file that this thread writes or removes
// through the platform's writers is asked again too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

struct stat;
struct timespec;

namespace platform {

struct FileStatus {
    bool found = false;
    bool regular = false;
    std::uint64_t size = 0;
    std::filesystem::file_time_type modified{};
};

// The file's status now, or as the thread's cache holds it. Paths come in
// their native form: a path object would cost more than the answer.
FileStatus StatusOf(const std::string& path);

// A time as the file system gives it (a file's modification time), as a file time.
std::filesystem::file_time_type FileTimeFrom(const struct timespec& time);

// In use on the thread that makes it, until it ends (a build's end); an
// inner one stands for an outer one while it lives. While one thread's is
// in use, another thread's is not (that thread asks each time).
class FileStatusCache {
public:
    FileStatusCache();
    ~FileStatusCache();
    FileStatusCache(const FileStatusCache&) = delete;
    FileStatusCache& operator=(const FileStatusCache&) = delete;

    // The status the thread's cache holds for the path; none without one.
    static const FileStatus* Known(const std::string& path);
    // What an open file's status showed, for the next question.
    static void Note(const std::string& path, const struct stat& status);
    // The path was written or removed: the next question asks again.
    static void Forget(const std::string& path);

private:
    std::unordered_map<std::string, FileStatus> statuses_;
    FileStatusCache* outer_ = nullptr;
    bool inUse_ = false;
};

} // namespace platform
