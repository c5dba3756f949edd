// The breakpoint side of the code records' mark bytes: the stop test of a
// simulated run, placing every breakpoint again at a session start, and
// removing them all. `records` is the table walked: from address 0 up to
// the smaller of the record count and the chip's code size.
#pragma once

#include "assembler/code_record.h"
#include "breakpoints/breakpoint_manager.h"

#include <cstdint>
#include <span>

namespace debugger {

inline constexpr uint8_t kMarkHardwareBreak = 77;
inline constexpr uint8_t kMarkFirstCountTrigger = 78;

inline constexpr const char* kBreakpointsRemovedText =
    "One or more breakpionts are not positioned on valid lines, now be removed !!";
inline constexpr const char* kBreakpointAttribText = "The attrib of some breakpionts has changed !!";

// True when a run must stop at `pc`: off statement code, on a breakpoint
// mark, or on a count trigger's count-th hit.
bool CheckBreakpointAtPc(std::span<const assembler::CodeRecord> records, int32_t pc, BreakpointManager& manager);
// Marks back to statement starts, the target's breakpoints cleared, every
// enabled row placed again; a row that cannot be placed is disabled and said.
void RevalidateBreakpoints(std::span<assembler::CodeRecord> records, BreakpointManager& manager,
                           BreakpointTarget& target);
void RemoveAllBreakpoints(std::span<assembler::CodeRecord> records, BreakpointManager& manager,
                          BreakpointTarget& target);
// Every record of the line takes the mark; false when the line has none.
bool SetMarkAtLine(std::span<assembler::CodeRecord> records, int file, uint32_t line, uint8_t mark);

} // namespace debugger
