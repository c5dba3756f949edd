// The code of the paths, of the background events and of the wave marks,
// with the .ASM line of every command for the .DBG.
#pragma once

namespace lubrik {

// Every [PATHS] path, then the background dispatch.
void EmitPathCode();
// Output states used in the background, "@@CHKBGROUND" and the event code.
void EmitBackgroundDispatch();
// The [WAVEMARK] handlers and the EQU lines of the marks left undefined;
// answers -1, the unknown page it leaves set.
int EmitWaveMarkHandlers();

} // namespace lubrik
