/*
 * Finds a source line's ROM addresses by scanning the code records, where a record's index is its
 * address, and sets or clears ICE user breakpoints there. Placing a breakpoint and asking for a
 * statement share one lookup; clearing walks the records itself, because a line's code may lie in
 * several separate runs.
 */
#include "target_access/ice_breakpoint_target.h"

namespace debugger {
namespace {

bool IsAt(const assembler::CodeRecord& record, int sourceFile, int line)
{
    return record.file == static_cast<uint16_t>(sourceFile) && record.line == static_cast<uint32_t>(line);
}

} // namespace

int32_t IceBreakpointTarget::StatementOfLine(int sourceFile, int line)
{
    const std::span<assembler::CodeRecord> records = program_.CodeRecords();
    for (size_t address = 0; address < records.size(); ++address)
        if (IsAt(records[address], sourceFile, line) && records[address].IsStatementStart())
            return static_cast<int32_t>(address);
    return -1;
}

int IceBreakpointTarget::PlaceBreakpointAtLine(int sourceFile, int line)
{
    const int32_t address = StatementOfLine(sourceFile, line);
    if (address < 0 || !ice_.SetBreakpoint(static_cast<uint32_t>(address), true))
        return 0;
    return ice_.UserSlotAt(static_cast<uint32_t>(address)).value_or(0) + 1;
}

bool IceBreakpointTarget::HasStatementAtLine(int sourceFile, int line)
{
    return StatementOfLine(sourceFile, line) >= 0;
}

void IceBreakpointTarget::ClearBreakpointAtLine(int sourceFile, int line)
{
    const std::span<assembler::CodeRecord> records = program_.CodeRecords();
    for (size_t address = 0; address < records.size(); ++address) {
        if (!IsAt(records[address], sourceFile, line))
            continue;
        if (ice_.ClearBreakpoint(static_cast<uint32_t>(address), true))
            return;
        // Skips the rest of this run of same-line records, so the ICE is asked once per run: for a
        // line at addresses 10, 11, 12 and 20 it tries 10, then 20.
        while (address + 1 < records.size() && IsAt(records[address + 1], sourceFile, line))
            ++address;
    }
}

void IceBreakpointTarget::SuspendBreakpoints(bool on)
{
    // Turning suspension off puts nothing back here; the breakpoints have to be placed again.
    if (on)
        ice_.ClearAllBreakpoints();
}

} // namespace debugger
