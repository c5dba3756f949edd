/*
 * Reads and lowers the mark bytes of the code records. A run asks at one address whether to stop,
 * while a session start or a removal puts raised marks back and has the manager place its rows
 * again or empty its table. The target is suspended only around the change itself and is resumed
 * before a message box opens.
 */
#include "breakpoints/breakpoint_marks.h"

#include "paths/app_message.h"

namespace debugger {
namespace {

// Marks are only lowered: a record below kMarkStatementStart keeps its mark, so code inside a
// statement never turns into a start.
void ResetBreakpointMarks(std::span<assembler::CodeRecord> records)
{
    for (assembler::CodeRecord& record : records)
        if (record.mark > assembler::kMarkStatementStart)
            record.mark = assembler::kMarkStatementStart;
}

} // namespace

bool CheckBreakpointAtPc(std::span<const assembler::CodeRecord> records, int32_t pc, BreakpointManager& manager)
{
    if (pc < 0 || static_cast<size_t>(pc) >= records.size())
        return true;
    const uint8_t mark = records[static_cast<size_t>(pc)].mark;
    if (mark == assembler::kMarkStatementStart)
        return false;
    // What is still below 78 stops outright, kMarkHardwareBreak (77) included.
    if (mark < kMarkFirstCountTrigger)
        return true;
    // The mark carries the slot: 81 asks the manager about slot 3.
    return manager.CountTriggerHit(mark - kMarkFirstCountTrigger);
}

void RevalidateBreakpoints(std::span<assembler::CodeRecord> records, BreakpointManager& manager,
                           BreakpointTarget& target)
{
    ResetBreakpointMarks(records);
    target.SuspendBreakpoints(true);
    const RevalidationResult result = manager.RevalidateRows();
    target.SuspendBreakpoints(false);
    if (result == kRowNotPlaced)
        shell::AppMessageBox(kBreakpointsRemovedText, platform::kMsgIconQuestion);
    else if (result == kAttributesChanged)
        shell::AppMessageBox(kBreakpointAttribText, platform::kMsgIconQuestion);
}

// No mark above 3 is ever written here, so the ICE has no breakpoint of a
// mark to be told about; its user breakpoints go with the suspension.
void RemoveAllBreakpoints(std::span<assembler::CodeRecord> records, BreakpointManager& manager,
                          BreakpointTarget& target)
{
    target.SuspendBreakpoints(true);
    ResetBreakpointMarks(records);
    target.SuspendBreakpoints(false);
    manager.ClearBreakpointTable();
}

bool SetMarkAtLine(std::span<assembler::CodeRecord> records, int file, uint32_t line, uint8_t mark)
{
    bool found = false;
    for (assembler::CodeRecord& record : records) {
        if (record.file == static_cast<uint16_t>(file) && record.line == line) {
            record.mark = mark;
            found = true;
        }
    }
    return found;
}

} // namespace debugger
