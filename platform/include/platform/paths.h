// Where the program lives and how user-named files are found.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The folder of the running executable. Libraries get it from the host;
// tests may point it elsewhere with SetProgramFolder.
const std::filesystem::path& ProgramFolder();
void SetProgramFolder(const std::filesystem::path& folder);

// The name with every '\\' separator turned into '/'. A '\\' that is the
// second byte of a code page 936 double-byte character is part of that
// character and stays.
std::string ToForwardSlashes(std::string_view name);

// Turns a name as a user wrote it (with '\' or '/', any case) into a path on
// disk. Relative names are taken against `base`. When the exact name exists
// it is answered unchanged; otherwise each component that does not exist is
// matched without regard to case in its folder. When nothing matches, the
// name with '/' separators is answered, so the caller's error names it.
std::filesystem::path ResolveUserPath(std::string_view name,
                                      const std::filesystem::path& base = {});

// The last modification time, or nothing when the file's status can't be read.
std::optional<std::filesystem::file_time_type> FileModifiedTime(const std::filesystem::path& path);

} // namespace platform
