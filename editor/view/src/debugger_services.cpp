/*
 * Unpacks the debugger's positions into lines of one file, with empty marks outside a session.
 */
#include "editor/debugger_services.h"

namespace editor {
namespace {

int LineInFile(uint32_t packed, int fileIndex)
{
    const int line = static_cast<int>(packed & 0xFFFFF);
    if (static_cast<int>(packed >> 20) != fileIndex || line == 0)
        return kNoMarkedLine;
    return line;
}

} // namespace

MarkedLines GetMarkedLines(DebuggerServices& debugger, int fileIndex)
{
    if (!debugger.SessionActive())
        return {};
    return {LineInFile(debugger.CurrentSourcePosition(), fileIndex), LineInFile(debugger.TracePosition(), fileIndex)};
}

} // namespace editor
