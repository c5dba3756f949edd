// Values written to an INI file so that a read gives them back as they were:
// the reader trims a value's blanks and takes a pair of quotes off it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// `value` as it stands, or in quotes when a read would otherwise change it.
std::string IniValueText(std::string_view value);

} // namespace platform
