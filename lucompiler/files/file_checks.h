// Small file operations on the files a script names.
#pragma once

#include <filesystem>
#include <string_view>

namespace lubrik {

// A name from the script (either separator, any case) as a path on disk,
// taken against the script's folder when relative.
std::filesystem::path ResolveScriptPath(std::string_view name);
// True when the file exists and can be opened for reading; never creates it.
bool CanOpenFile(const std::filesystem::path& path);
// The number of line feeds before the first 0 byte, plus 1.
int CountFileLines(const std::filesystem::path& path);

} // namespace lubrik
