// The first steps of an unattended run ("a", "e"), as the windowed start
// takes them: the program folder and the captions, then the file named on
// the command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace shell {

// The named file's full path, or nothing when the run must end (the reason
// was shown): the program folder is unknown, or the file is no regular file
// that opens for reading ("Failed to open file (%s).").
std::optional<std::filesystem::path> StartUnattendedRun(const std::string& file);

} // namespace shell
