// The labels that a command declares with LOCATE_.
#pragma once

#include <string_view>
#include <vector>

namespace lubrik {

// LOCATE_name at the start of the text or behind '[' or '/' declares the
// name, which runs to ']', '/' or the end (JUMP_LOCATE_A declares nothing);
// empty names are left out.
std::vector<std::string_view> DeclaredLocateLabels(std::string_view text);

// False when "LOCATE_" is nowhere in the text: then no word of it declares a
// label. Cheaper than DeclaredLocateLabels word by word, and answered where a
// line is read, so that the split looks for labels only in the few lines
// that name one.
bool HoldsLocateMarker(std::string_view text);

} // namespace lubrik
