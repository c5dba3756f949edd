#include "ide/source_windows/program_debugger_services.h"

#include "ide_core/ide_debugger.h"

namespace shell {

bool ProgramDebuggerServices::Busy() { return debugger_.Busy(); }

bool ProgramDebuggerServices::SessionActive() { return debugger_.SessionActive(); }

} // namespace shell
