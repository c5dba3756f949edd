// Comparison of byte texts without regard to case. Only ASCII letters fold.
//
// Text (INI sections and keys, source words) is code page 936: the trail byte
// of a double-byte character is compared as it stands, so two different
// characters never match. File names on Linux are UTF-8, where no byte of a
// multi-byte character looks like ASCII: the path forms fold ASCII letters
// and compare every other byte as it is.
#pragma once

#include <string>
#include <string_view>

namespace platform {

bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
std::string ToUpperAscii(std::string_view text); // same rule as the comparison
// The order of the two texts upper-cased (negative, zero or positive), without
// making the copies.
int CompareNoCase(std::string_view a, std::string_view b);

bool PathEqualsNoCase(std::string_view a, std::string_view b);
bool PathStartsWithNoCase(std::string_view path, std::string_view prefix);
// The path with its ASCII letters upper-cased: a key under which two names
// that differ only in case meet.
std::string PathKeyNoCase(std::string_view path);

} // namespace platform
