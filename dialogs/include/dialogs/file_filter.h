// File filters are written as "Text|patterns|Text|patterns||", patterns
// separated by ';'. Qt wants "Text (patterns);;Text (patterns)".
#pragma once

#include <string>
#include <string_view>

namespace shell {

// "*.*" becomes "*" so that "all files" also shows names without a dot.
std::string QtFileFilter(std::string_view pipeFilter);

} // namespace shell
