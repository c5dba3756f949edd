// The labels that a command declares with LOCATE_.
#pragma once

#include <string_view>
#include <vector>

namespace lubrik {

// LOCATE_name at the start of the text or behind '[' or '/' declares the
// name, which runs to ']', '/' or the end (JUMP_LOCATE_A declares nothing);
// empty names are left out.
std::vector<std::string_view> DeclaredLocateLabels(std::string_view text);

} // namespace lubrik
