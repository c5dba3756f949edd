/*
 * Derives a module file's place from its source, and turns paths into a stored form and back.
 * Storing tries the base folder, then the program folder behind a marker, then the full path;
 * expanding tells the three apart by the first characters.
 */
#include "assembler/module_files.h"

#include "platform/no_case.h"
#include "platform/paths.h"

namespace assembler {

namespace {

// The rest of `path` behind `folder` when it lies under it (without case).
std::optional<std::string> Below(const std::string& path, const std::filesystem::path& folder)
{
    std::string prefix = platform::ToForwardSlashes(folder.string());
    if (prefix.empty())
        return std::nullopt;
    // Without the slash, folder "C:/proj" would also match "C:/project/a.asm".
    if (prefix.back() != '/')
        prefix += '/';
    // The folder itself is not below itself, so a result has at least one character.
    if (path.size() <= prefix.size() || !platform::StartsWithNoCase(path, prefix))
        return std::nullopt;
    return path.substr(prefix.size());
}

bool IsAbsoluteForm(std::string_view stored)
{
    // `front()` needs a non-empty string, which ExpandStoredPath ensures by returning early.
    return stored.front() == '/' || stored.front() == '\\' || (stored.size() > 1 && stored[1] == ':');
}

} // namespace

std::filesystem::path ModuleFilePath(const std::filesystem::path& sourcePath)
{
    std::filesystem::path name = sourcePath.filename();
    name.replace_extension(".LIB");
    return sourcePath.parent_path() / "OBJ" / name;
}

std::string StoredPathForm(std::string_view path, const std::filesystem::path& base)
{
    const std::string plain = platform::ToForwardSlashes(path);
    // The base goes first, so a file under both folders is stored relative to the base.
    if (std::optional<std::string> relative = Below(plain, base))
        return *relative;
    if (std::optional<std::string> inProgram = Below(plain, platform::ProgramFolder()))
        return kProgramFolderMarker + *inProgram;
    return plain;
}

std::string ExpandStoredPath(std::string_view stored, const std::filesystem::path& base)
{
    if (stored.empty())
        return {};
    if (stored.front() == kProgramFolderMarker)
        return platform::ResolveUserPath(stored.substr(1), platform::ProgramFolder()).string();
    if (IsAbsoluteForm(stored))
        return platform::ResolveUserPath(stored).string();
    return platform::ResolveUserPath(stored, base).string();
}

} // namespace assembler
