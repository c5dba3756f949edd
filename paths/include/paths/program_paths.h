// The program folder and the names formed in it. Names may be written with
// '\' or '/'; every answer uses '/'. Folder texts end with '/'.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// Checks that the program folder is known; when it is not, tells the user
// ("Can't find VARLO40K.EXE path") and answers false.
bool ProgramFolder();

// The program folder followed by '/'; empty when it is unknown.
std::string ProgramFolderText();

// The program folder + the path's name and extension.
std::string ProgramFolderFile(std::string_view path);
// The program folder + the text as it stands.
std::string MakeProgramPath(std::string_view text);
// The program folder + the relative path (folder part, name and extension).
std::string MakeProgramRelativePath(std::string_view relativePath);
// MakeProgramRelativePath, answered only when that file can be read; the
// answer is the file as found on disk (names matched without case).
std::optional<std::filesystem::path> FindInProgramFolder(std::string_view relativePath);
// Program folder [+ subfolder + '/'] + name [+ extension].
std::string MakeProgramSubPath(std::string_view subfolder, std::string_view name,
                               std::string_view ext = {});
// The program folder + subfolder + '/' + the relative path.
std::string MakeProgramSubfolderPath(std::string_view relativePath, std::string_view subfolder);
std::optional<std::filesystem::path> FindInProgramSubfolder(std::string_view relativePath,
                                                            std::string_view subfolder);
// The chip's bit file: BIT/<name> in the program folder.
std::string GetBitFilePath(std::string_view name);

} // namespace shell
