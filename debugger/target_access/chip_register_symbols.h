// The chip hook of the family keyword table "TQ_SYM": at a debug session
// start it makes the chip's names "X0", "X1", "R0", "R1" the four extra
// register words and links the IO register and bit symbols that the
// debugger's lists and tips read.
#pragma once

#include "assembler/debug_chip_tables.h"
#include "session/debug_run_state.h"

#include <functional>
#include <string_view>

namespace assembler {
struct AsmState;
}

namespace debugger {

// The family table's head: id 36 (the chip-defined table of every device),
// no entries, end of its chain; its start function is the hook below with
// the model name "TQ4000". Registered once, on the first call.
void RegisterChipRegisterTable();

// Without the name "X0" only the IO names are linked, once after each
// assembly. With it: in simulator mode the simulator support library is
// bound first (a failure ends the session start), then the four names become
// register symbols 0..3 and the IO names are linked.
void BindChipRegisterSymbols(assembler::AsmState& state, assembler::DebugChipSession& session,
                             std::string_view model);

using SimSupportBinder = std::function<bool(std::string_view model)>;

// The session start's pass over the chip's tables, for the run record's
// session; `bind` binds the simulator support library (none: it cannot be).
void ApplySessionChipTables(assembler::AsmState& state, DebugRunState& run, const SimSupportBinder& bind);

} // namespace debugger
