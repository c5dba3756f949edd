// The command lines that build without a window: "CheckSumVerification"
// (the Assembly command on the named file, then the end), "asmautotest"
// (every source a list names, then the end) and "d" (the named source, then
// on until SIGTERM or SIGINT). They take the steps the windowed start takes
// for them, without its code: the named files stand in for the documents a
// window would have opened.
#pragma once

#include "app/command_line.h"

namespace shell {

// For the runs that end by themselves: 0 when at least one build ran and
// every one succeeded, else 1. For "d": 0 once told to end, 1 when start-up
// failed.
int RunWindowlessBuild(const CommandLine& line);

} // namespace shell
