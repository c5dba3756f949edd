// A message with its place as the output panes show it, "%s(%d): %s", the
// form by which a line of the Build pane leads to its source.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

std::string LocationLine(std::string_view file, uint32_t line, std::string_view text);

} // namespace shell
