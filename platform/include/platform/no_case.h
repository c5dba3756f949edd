// Comparison of byte texts without regard to case, as names of files,
// INI sections and keys are compared. Only ASCII letters fold; the trail
// byte of a code page 936 double-byte character is compared as it stands,
// so two different characters never match.
#pragma once

#include <string>
#include <string_view>

namespace platform {

bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
std::string ToUpperAscii(std::string_view text); // same rule as the comparison

} // namespace platform
