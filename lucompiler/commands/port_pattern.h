// The pin pattern of a port test: "[abcd]", each of D, X, 1, 0, bit 3
// first, with '/' between the characters allowed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lubrik {

// The four pattern characters at the start of `text`, or nothing when it
// is not of that form; `end` is set behind the ']'.
std::optional<std::string> ReadPortPattern(std::string_view text, size_t& end);

} // namespace lubrik
