// The program's entry, shared by its two executables: ambrel, which runs the
// command lines that need no window itself, and ambrel-ide, the windowed
// program. Whatever escapes a run ends it with a message on standard error
// and exit status 1, never an abort.
#pragma once

#include "app/command_line.h"

#include <functional>

namespace shell {

// What an executable does with the command lines that need Qt: those that
// open the window, and the crash reporter's sender.
struct WindowedPart {
    std::function<int(int& argc, char** argv, const CommandLine& line)> run;
    std::function<int(int argc, char** argv)> sendCrashReport;
};

// Starts the crash reporter, reads the command line and runs it; answers
// the process's exit status.
int RunProgram(int argc, char** argv, const WindowedPart& windowed);

} // namespace shell
