#pragma once

#include <string>
#include <string_view>

namespace lubrik {

// The path with its extension (from the last dot of the file name on)
// replaced by `extension`, or `extension` appended when it has none.
std::string MakeDbgPath(std::string_view asmPath, std::string_view extension);

} // namespace lubrik
