// The windowed program: every command line but the silent assembly ("a")
// and the Lu translation ("e") starts here.
#pragma once

#include "command_line.h"

namespace shell {

// Runs the application until its frame closes; answers the exit status: 0,
// or 1 when start-up failed or a run that ends by itself had a failed build.
int RunIde(int& argc, char** argv, const CommandLine& line);

} // namespace shell
