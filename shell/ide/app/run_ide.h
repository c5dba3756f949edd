// The windowed program: every command line but the silent assembly ("a")
// and the Lu translation ("e") starts here.
#pragma once

#include "app/command_line.h"

#include <functional>

namespace shell {

class CIdeApp;

// Runs the application until its frame closes; answers the exit status: 0,
// or 1 when start-up failed or a run that ends by itself had a failed build.
// `connect` plugs the pieces of other libraries into the started
// application before its event loop runs.
int RunIde(int& argc, char** argv, const CommandLine& line, const std::function<void(CIdeApp&)>& connect = {});

} // namespace shell
