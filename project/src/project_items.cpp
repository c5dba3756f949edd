/*
 * Converts project items between the text kept in a project file and full paths. Both directions
 * work on forward slashes inside; backslashes are put back only for the relative forms that are
 * stored. A stored relative item leads back to its file only when it is resolved with the folder
 * it was stored against.
 */
#include "project/project_items.h"

#include "paths/path_parts.h"
#include "paths/program_paths.h"
#include "platform/no_case.h"
#include "platform/paths.h"

#include <algorithm>

namespace shell {
namespace {

constexpr std::string_view kProgramFolderForm = "$:";

std::string WithBackslashes(std::string_view path)
{
    std::string text(path);
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

bool IsFullPath(std::string_view value)
{
    // "$:INC" would pass this test as well, so ResolveProjectItem has to look for the program
    // folder form first.
    bool driveLetter = value.size() >= 2 && value[1] == ':';
    return driveLetter || (!value.empty() && (value[0] == '/' || value[0] == '\\'));
}

// The rest of `path` after `folder` (a folder text ending with '/'), when
// the path lies in it; names compared without case.
bool RestAfterFolder(std::string_view path, std::string_view folder, std::string* rest)
{
    // A path equal to the folder has no rest and is refused. The folder's closing '/' matters:
    // without it "/w/pro" would also match "/w/project/a.asm".
    if (folder.empty() || path.size() <= folder.size() || !platform::PathStartsWithNoCase(path, folder))
        return false;
    *rest = path.substr(folder.size());
    return true;
}

} // namespace

std::string ResolveProjectItem(std::string_view value, std::string_view projectFolder)
{
    std::string full;
    if (value.substr(0, 2) == kProgramFolderForm)
        full = MakeProgramPath(platform::ToForwardSlashes(value.substr(2)));
    else if (IsFullPath(value))
        full = platform::ToForwardSlashes(value);
    else
        full = ConcatPaths(projectFolder, platform::ToForwardSlashes(value));
    return platform::ResolveUserPath(full).string();
}

std::string StoredProjectItem(std::string_view path, std::string_view projectFolder)
{
    std::string full = platform::ToForwardSlashes(path);
    std::string rest;
    if (RestAfterFolder(full, platform::ToForwardSlashes(projectFolder), &rest))
        return WithBackslashes(rest);
    if (RestAfterFolder(full, ProgramFolderText(), &rest))
        return std::string(kProgramFolderForm) + WithBackslashes(rest);
    return full;
}

} // namespace shell
