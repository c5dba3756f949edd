// A debug session start's pass over the chip's keyword-table chain: the
// start function of each table head runs, in chain order, with what the
// session being started offers it.
#pragma once

#include <string_view>

namespace assembler {

struct AsmState;

// What a table head's start function may use of the session being started.
class DebugChipSession {
public:
    virtual ~DebugChipSession() = default;
    // The session runs without the USB ICE.
    virtual bool SimulatorMode() const = 0;
    // False once a start function ended the session start.
    virtual bool Active() const = 0;
    virtual void EndSession() = 0;
    // The simulator support library for the chip model; false when it cannot be bound.
    virtual bool BindSimSupportLibrary(std::string_view model) = 0;
};

// Walks the chain from the chip-defined table (nothing before CHIP) and runs
// each head's start function; the walk stops after one that left the
// session inactive. The tables' keywords were entered at CHIP and are not
// entered again.
void ApplyDebugChipTables(AsmState& state, DebugChipSession& session);

} // namespace assembler
