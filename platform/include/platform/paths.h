// Where the program lives and how user-named files are found.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The folder of the running executable; for code in a companion library,
// the folder above the library's DLL folder. Empty when it cannot be found:
// the program then stops at start-up. Tests may point it elsewhere with
// SetProgramFolder.
const std::filesystem::path& ProgramFolder();
void SetProgramFolder(const std::filesystem::path& folder);

// The name with every '\\' turned into '/'. File names are UTF-8, where no
// byte of a multi-byte character is a '\\'.
std::string ToForwardSlashes(std::string_view name);

// Turns a name as a user wrote it (with '\' or '/', any case) into a path on
// disk. Relative names are taken against `base`. When the exact name exists
// it is answered unchanged; otherwise each component that does not exist is
// matched without regard to case in its folder (ASCII letters fold, every
// other byte of the UTF-8 name compares as it is). When nothing matches, the
// name with '/' separators is answered, so the caller's error names it.
std::filesystem::path ResolveUserPath(std::string_view name,
                                      const std::filesystem::path& base = {});

// The last modification time, or nothing when the file's status can't be read.
std::optional<std::filesystem::file_time_type> FileModifiedTime(const std::filesystem::path& path);

} // namespace platform
