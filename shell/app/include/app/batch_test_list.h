// The list file of the "asmautotest" switch: one source name a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The lines of the list, each without its line end (LF, CR LF or CR);
// empty lines are left out.
std::vector<std::string> ReadBatchTestList(std::string_view text);

} // namespace shell
