/*
 * Picks the back end's column for a run operation and keeps all actions in one array, so that a
 * single number names a cell: 32 table cells, then five for run to cursor.
 */
#include "run_control/run_action_table.h"

namespace debugger {

RunColumn ChooseRunColumn(int runState, bool usbIceConnected, bool luEmulatorMode)
{
    // Tested first, so the trace state wins over Lu emulator mode.
    if (runState == kTraceRunState)
        return usbIceConnected ? kIceTraceColumn : kSimulatorTraceColumn;
    if (luEmulatorMode || usbIceConnected)
        return kIceColumn;
    return kSimulatorColumn;
}

void RunActionTable::Set(int row, int column, RunAction action)
{
    // Go on the ICE is 3 * 4 + 1 = 13.
    slots_.at(static_cast<size_t>(TableSlot(row, column))) = std::move(action);
}

void RunActionTable::SetRunToCursor(RunToCursorKind kind, RunAction action)
{
    slots_.at(static_cast<size_t>(RunToCursorSlot(kind))) = std::move(action);
}

bool RunActionTable::Has(int32_t slot) const
{
    return slot >= 0 && static_cast<size_t>(slot) < slots_.size() && slots_[static_cast<size_t>(slot)];
}

void RunActionTable::Call(int32_t slot) const
{
    if (Has(slot))
        slots_[static_cast<size_t>(slot)]();
}

} // namespace debugger
