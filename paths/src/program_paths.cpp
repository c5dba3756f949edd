/*
 * Forms names by putting the program folder's text in front of them, and looks some of them up on
 * disk. The Make functions only build text, while the Find functions pass that text to
 * ReadableOnDisk, which answers nothing unless a readable regular file is there. When the program
 * folder is unknown its text is empty, so the names formed come out without a folder in front.
 */
#include "paths/program_paths.h"

#include "path_split.h"
#include "paths/app_message.h"
#include "paths/file_checks.h"
#include "platform/paths.h"

namespace shell {
namespace {

std::optional<std::filesystem::path> ReadableOnDisk(const std::string& path)
{
    std::filesystem::path found = platform::ResolveUserPath(path);
    if (!FileExists(found.string()))
        return std::nullopt;
    return found;
}

} // namespace

bool ProgramFolder()
{
    // The qualifier matters: the plain name would mean this function itself.
    if (!platform::ProgramFolder().empty())
        return true;
    ShowSupportMessage("Can't find VARLO40K.EXE path");
    return false;
}

std::string ProgramFolderText()
{
    return WithTrailingSlash(platform::ProgramFolder().string());
}

std::string ProgramFolderFile(std::string_view path)
{
    // The path's own folder is dropped, so "C:\other\A.INI" gives A.INI in the program folder.
    PathSplit parts = SplitPathParts(path);
    return ProgramFolderText() + parts.name + parts.ext;
}

std::string MakeProgramPath(std::string_view text)
{
    return ProgramFolderText() + platform::ToForwardSlashes(text);
}

std::string MakeProgramRelativePath(std::string_view relativePath)
{
    return MakeProgramPath(relativePath);
}

std::optional<std::filesystem::path> FindInProgramFolder(std::string_view relativePath)
{
    return ReadableOnDisk(MakeProgramRelativePath(relativePath));
}

std::string MakeProgramSubPath(std::string_view subfolder, std::string_view name, std::string_view ext)
{
    std::string path = ProgramFolderText();
    if (!subfolder.empty())
        path += WithTrailingSlash(platform::ToForwardSlashes(subfolder));
    // The extension is added as it stands, so the caller must include the '.'.
    return path.append(platform::ToForwardSlashes(name)).append(ext);
}

std::string MakeProgramSubfolderPath(std::string_view relativePath, std::string_view subfolder)
{
    return ProgramFolderText() + WithTrailingSlash(platform::ToForwardSlashes(subfolder)) +
           platform::ToForwardSlashes(relativePath);
}

std::optional<std::filesystem::path> FindInProgramSubfolder(std::string_view relativePath,
                                                            std::string_view subfolder)
{
    return ReadableOnDisk(MakeProgramSubfolderPath(relativePath, subfolder));
}

std::string GetBitFilePath(std::string_view name)
{
    // No extension is added; the name has to carry its own.
    return MakeProgramSubPath("BIT", name);
}

} // namespace shell
