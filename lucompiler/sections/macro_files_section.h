// [MACRO_FILES]: assembly macro files that the host loads into its macro table.
#pragma once

#include <string_view>

namespace lubrik {

void ParseMacroFilesLine(std::string_view path);

} // namespace lubrik
