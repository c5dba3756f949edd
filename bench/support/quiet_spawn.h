// Starts a program for a whole-process benchmark, its standard output and
// error thrown away, without a shell.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace bench {

// The child's id, or -1 when it could not be started.
pid_t SpawnQuietly(const std::vector<std::string>& arguments);

} // namespace bench
