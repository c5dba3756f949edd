// The debugger's target side as the program holds it, one for the whole
// run: the ICE link and operations over the built program, the target
// access, the code patches and memory windows, and the breakpoint manager
// with the ICE as its target.
#pragma once

#include "breakpoints/breakpoint_manager.h"
#include "target_access/asm_ice_program.h"
#include "target_access/code_patches.h"
#include "target_access/ice_breakpoint_target.h"
#include "target_access/target_access.h"

namespace debugger {

class DebugTargets {
public:
    // Everything given outlives the object; `luInfo` may be null.
    DebugTargets(DebugRunState& run, SimExecState& sim, IceRunWindow& runWindow, assembler::AsmState& state,
                 assembler::SimulatorMemory& memory, BreakpointDisplay& display, LuDebugInfo* luInfo)
        : run_(run), link_(run, runWindow), program_(state, memory, luInfo), ice_(run, sim, link_, program_, runWindow),
          target_(state, memory), access_(run, sim, ice_, target_), patches_(run, ice_, target_, access_),
          iceBreakpoints_(ice_, target_), breakpoints_(run, iceBreakpoints_, display, luInfo)
    {
        program_.SetRunStarts([this] { access_.IceRunStarts(); });
    }
    DebugTargets(const DebugTargets&) = delete;
    DebugTargets& operator=(const DebugTargets&) = delete;

    IceLink& Link() { return link_; }
    AsmIceProgram& Program() { return program_; }
    IceOperations& Ice() { return ice_; }
    TargetAccess& Access() { return access_; }
    CodePatches& Patches() { return patches_; }
    BreakpointManager& Breakpoints() { return breakpoints_; }

    // Every breakpoint goes: the code marks, the ICE's registers, the table.
    void RemoveAllBreakpoints();
    // A session start places the enabled rows again and says what failed.
    void RevalidateBreakpoints();

private:
    DebugRunState& run_;
    IceLink link_;
    AsmIceProgram program_;
    IceOperations ice_;
    AsmTargetProgram target_;
    TargetAccess access_;
    CodePatches patches_;
    IceBreakpointTarget iceBreakpoints_;
    BreakpointManager breakpoints_;
};

} // namespace debugger
