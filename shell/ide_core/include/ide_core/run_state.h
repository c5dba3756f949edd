// The run-state word that status pane 3 shows: set by the debugger engine,
// the Lu views and the download command (from any thread), read by the idle
// pass.
#pragma once

namespace shell {

// 0 none, 1 "Run ..", 2 "Stop", 3 "Halt !", 4 "H-Stop", 5 "/Trace", 6 "DownLoad ..".
void SetRunState(int value);
int RunState();

} // namespace shell
