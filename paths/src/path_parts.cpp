/*
 * Cuts and joins path texts by way of SplitPathParts, which has already turned separators into
 * '/'. Most of these functions work on the text alone and need no such file on disk. The two that
 * make paths relative compare folder prefixes without case, and they close the prefix with '/'
 * first so that a match ends at a folder boundary.
 */
#include "paths/path_parts.h"

#include "path_split.h"
#include "paths/app_message.h"
#include "paths/program_paths.h"
#include "platform/no_case.h"
#include "platform/paths.h"

#include <filesystem>

namespace shell {

// The answer is a view into the caller's text, so it lives only as long as that text.
std::string_view GetFileNamePart(std::string_view path)
{
    // Same length as the path, with only true separators turned into '/'.
    size_t slash = platform::ToForwardSlashes(path).rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ChangeFileExt(std::string_view path, std::string_view ext)
{
    PathSplit parts = SplitPathParts(path);
    // Only the last extension is replaced: "x\y.z.asm" with "BIN" gives "x/y.z.BIN", and an empty
    // extension just removes the old one.
    return parts.folder + parts.name + DottedExtension(ext);
}

std::string MakeSubdirPath(std::string_view path, std::string_view subfolder, std::string_view ext)
{
    PathSplit parts = SplitPathParts(path);
    return parts.folder + WithTrailingSlash(platform::ToForwardSlashes(subfolder)) + parts.name +
           DottedExtension(ext);
}

std::string ConcatPaths(std::string_view first, std::string_view second)
{
    // No separator is put between the two, so the first must bring its own.
    return platform::ToForwardSlashes(first) + platform::ToForwardSlashes(second);
}

std::string ReplaceFileName(std::string_view path, std::string_view name)
{
    return SplitPathParts(path).folder + platform::ToForwardSlashes(name);
}

std::string StripDirLevels(std::string_view path, int levels)
{
    std::string folder = SplitPathParts(path).folder;
    for (; levels > 0 && !folder.empty() && folder != "/"; --levels) {
        // Dropping the trailing '/' lets rfind find the one before it: "/A/B/C/" becomes "/A/B/C",
        // then "/A/B/". The loop stops at the root or at an empty text.
        folder.pop_back();
        size_t slash = folder.rfind('/');
        folder.erase(slash == std::string::npos ? 0 : slash + 1);
    }
    return folder;
}

std::string MakeRelativePath(std::string_view path, std::string_view baseFolder)
{
    std::string slashed = platform::ToForwardSlashes(path);
    // Compared as folders, so that "/work/proj" does not take in "/work/project2/".
    std::string base = WithTrailingSlash(platform::ToForwardSlashes(baseFolder));
    // An empty base would match any path and keep the program folder from being tried.
    if (!base.empty() && platform::PathStartsWithNoCase(slashed, base))
        return slashed.substr(base.size());
    std::string program = ProgramFolderText();
    if (!program.empty() && platform::PathStartsWithNoCase(slashed, program))
        return kProgramFolderMarker + slashed.substr(program.size());
    return slashed;
}

bool MakeFolderRelative(std::string& path, std::string_view folder)
{
    std::error_code ec;
    std::filesystem::path full;
    if (!path.empty())
        full = std::filesystem::absolute(platform::ToForwardSlashes(path), ec).lexically_normal();
    // The empty path is tested by itself, as it never reaches absolute() and leaves ec clear.
    if (path.empty() || ec) {
        AppMessageBox(path + " not found in the path");
        return false;
    }
    std::string fullText = full.string();
    std::string prefix = WithTrailingSlash(platform::ToForwardSlashes(folder));
    if (!prefix.empty() && platform::PathStartsWithNoCase(fullText, prefix))
        path = fullText.substr(prefix.size());
    return true;
}

std::string StripTrailingBackslash(std::string_view path)
{
    // Text after the last '/' counts as a file name, so "/p/src" gives "/p" while "/p/src/" gives
    // "/p/src".
    std::string folder = SplitPathParts(path).folder;
    if (folder.size() > 1)
        folder.pop_back();
    return folder;
}

bool HasExtension(std::string_view path, std::initializer_list<std::string_view> exts)
{
    std::string ext = SplitPathParts(path).ext;
    for (std::string_view candidate : exts)
        if (platform::PathEqualsNoCase(ext, DottedExtension(candidate)))
            return true;
    return false;
}

} // namespace shell
