// The editor's typing mode that the frame's overwrite indicator shows.
#pragma once

namespace shell {

void SetOverwriteMode(bool on);
bool OverwriteMode();

} // namespace shell
