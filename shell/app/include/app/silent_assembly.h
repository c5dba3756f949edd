// The "a" switch: a batch assembly without any window. The outputs and the
// .ERR log are written beside the source; the exit status tells the result.
#pragma once

#include <string>

namespace shell {

// 0 when the build succeeded; 1 when start-up or the build failed.
int RunSilentAssembly(const std::string& file);

} // namespace shell
