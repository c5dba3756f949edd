/*
 * Answers questions about files and makes folders for paths as the user wrote them. Paths pass
 * through platform::ResolveUserPath before the disk is touched, and failures come back as plain
 * results, since the filesystem calls take an error code. Both folder makers share MakeFolder.
 */
#include "paths/file_checks.h"

#include "path_split.h"
#include "platform/paths.h"

#include <filesystem>
#include <fstream>

namespace shell {
namespace {

// Makes one level only, so the parent must exist. Success is judged by the folder being there
// afterwards, so an existing one counts; `created` is filled even on failure.
bool MakeFolder(const std::string& folder, std::string* created)
{
    // An existing folder in another case is the one meant; never make a twin.
    std::filesystem::path resolved = platform::ResolveUserPath(folder);
    std::error_code ec;
    std::filesystem::create_directory(resolved, ec);
    if (created)
        *created = resolved.string();
    return std::filesystem::is_directory(resolved, ec);
}

} // namespace

bool FileExists(std::string_view path)
{
    std::filesystem::path resolved = platform::ResolveUserPath(path);
    std::error_code ec;
    if (std::filesystem::is_directory(resolved, ec))
        return false; // a folder opens for reading here, but is no file
    return std::ifstream(resolved, std::ios::binary).is_open();
}

// A missing file on either side counts as out of date, and so do equal times: only a strictly
// older first file gives false.
bool IsOutOfDate(std::string_view first, std::string_view second)
{
    auto firstTime = platform::FileModifiedTime(platform::ResolveUserPath(first));
    auto secondTime = platform::FileModifiedTime(platform::ResolveUserPath(second));
    return !firstTime || !secondTime || !(*firstTime < *secondTime);
}

bool CreateFolderOf(std::string_view path)
{
    std::string folder = SplitPathParts(path).folder;
    return folder.empty() || MakeFolder(folder, nullptr);
}

bool CreateSubfolder(std::string_view path, std::string_view subfolder, std::string* created)
{
    // Nothing is put between the two, so the folder part must bring its own closing slash.
    return MakeFolder(SplitPathParts(path).folder + platform::ToForwardSlashes(subfolder), created);
}

} // namespace shell
