/*
 * Gathers the hosts into the context and, at destruction, raises the stop flag before the bounded
 * wait for workers.
 */
#include "engine/debugger_engine.h"

namespace debugger {

DebuggerEngine::DebuggerEngine(DebuggerHosts hosts) : context_(hosts) {}

DebuggerEngine::~DebuggerEngine()
{
    SetStopFlag(context_.run);
    context_.workers.WaitForAll(context_.workers.exitLimit);
}

} // namespace debugger
