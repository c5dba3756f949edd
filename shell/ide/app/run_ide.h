// The windowed program: every command line that opens the window starts
// here; those that build without one ("a", "e", "d", "CheckSumVerification",
// "asmautotest") never load it.
#pragma once

#include "app/command_line.h"

#include <functional>
#include <memory>

namespace platform {
class MessagePresenter;
}

namespace shell {

class CIdeApp;

// The program's message box: a worker's message reaches the GUI thread
// through the main frame's notification channel, and gives up once the
// frame's closing has begun.
std::shared_ptr<platform::MessagePresenter> MakeIdeMessagePresenter();

// Runs the application until its frame closes; answers the exit status: 0,
// or 1 when start-up failed.
// `connect` plugs the pieces of other libraries into the started
// application before its event loop runs.
int RunIde(int& argc, char** argv, const CommandLine& line, const std::function<void(CIdeApp&)>& connect = {});

} // namespace shell
