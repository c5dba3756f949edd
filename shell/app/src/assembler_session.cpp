/*
 * Builds a run's assembler and keeps its services installed until the session ends.
 */
#include "app/assembler_session.h"

#include "assembler/layer_wiring.h"

#include <cstdio>

namespace shell {

// Members are initialised in the order of their declaration: the state takes the console, hooks,
// converter, errors and memory, so it must stay declared after them.
AssemblerSession::AssemblerSession(const std::filesystem::path& programFolder, int codeOverWriteWord,
                                   bool errorLogWanted)
    : console_(stdout, codeOverWriteWord, errorLogWanted), memory_(assembler::CreateSimulatorMemory()),
      state_(*memory_, errors_, console_.Host(debugger_, &audio_)), services_(state_),
      previousServices_(GetHostAssemblerServices())
{
    assembler::LoadErrorMessageOverrides(errors_, programFolder, console_);
    assembler::WireAssemblerLayers(state_);
    SetHostAssemblerServices(&services_);
}

AssemblerSession::~AssemblerSession()
{
    // Nested sessions must end in reverse order.
    SetHostAssemblerServices(previousServices_);
    std::fflush(stdout);
}

} // namespace shell
