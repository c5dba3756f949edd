// The lists a Lu source keeps in its INI-style sections, as the ROM usage
// and the audio file chooser read them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Every line of the section as written (a "key=value" line whole), in file
// order; empty when the source has no such section.
std::vector<std::string> ReadLuSection(const std::filesystem::path& luSource, std::string_view section);

// True when the source has the section (an empty one too).
bool HasLuSection(const std::filesystem::path& luSource, std::string_view section);

} // namespace shell
