#include "paths/file_checks.h"

#include "path_split.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include <filesystem>

namespace shell {
namespace {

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
    // A folder opens for reading here, a FIFO would block the open: only a
    // regular file counts.
    return platform::CanReadRegularFile(platform::ResolveUserPath(path));
}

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
    return MakeFolder(SplitPathParts(path).folder + platform::ToForwardSlashes(subfolder), created);
}

} // namespace shell
