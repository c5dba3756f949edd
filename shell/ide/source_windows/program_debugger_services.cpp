#include "ide/source_windows/program_debugger_services.h"

#include "ide_core/ide_debugger.h"
#include "ide_core/run_state.h"

namespace shell {

bool ProgramDebuggerServices::Busy() { return debugger_.Busy(); }

bool ProgramDebuggerServices::SessionActive() { return debugger_.SessionActive(); }

int ProgramDebuggerServices::RunMode() { return RunState(); }

void ProgramDebuggerServices::RunToCursor(std::string_view path, int line) { debugger_.RunToCursor(path, line); }

void ProgramDebuggerServices::SetPcToCursor(std::string_view path, int line) { debugger_.SetPcToCursor(path, line); }

uint32_t ProgramDebuggerServices::CurrentSourcePosition() { return debugger_.CurrentSourcePosition(); }

} // namespace shell
