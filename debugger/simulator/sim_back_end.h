// The simulation back end: the run bracket, the simulator's column of the
// run-action table (step into, over, out, go, run to cursor) and the step
// around the instruction engine. The engine itself is absent from this
// program: its product form fails the first step and stops the run, so
// nothing here ever runs unpaced or for ever. Run thread.
#pragma once

#include "hosts/program_image.h"
#include "hosts/shell_services.h"
#include "simulator/sim_exec_state.h"

#include <cstdint>
#include <functional>

namespace debugger {

class PinStimulus;
class SimPacing;

// What the back end asks of the target access and the breakpoints; each
// may be empty.
struct SimBackEndHooks {
    // 1 when the run stops at pc; empty: by the code record's mark alone.
    std::function<bool(int32_t pc)> checkBreakpointAtPc;
    std::function<void()> snapshotTargetValues;
    std::function<void()> runEnded;
    std::function<void()> halted;
    // The call-stack level; 0 without an engine.
    std::function<int32_t()> stackLevel;
    // The ICE's step while removed lines are skipped.
    std::function<void()> iceIdleStep;
    std::function<void(bool on)> setSimSound;
};

// The engine entries of a program without an instruction engine: every step
// is a fault that stops the run.
void InstallAbsentSimEngine(SimExecState& sim);

// True for the marks at which a run stops: no statement here, or a breakpoint.
bool MarkStopsRun(uint8_t mark);

class SimBackEnd {
public:
    SimBackEnd(SimExecState& sim, DebugRunState& run, ProgramImage& image, ShellServices& shell, SimPacing& pacing,
               PinStimulus* stimulus, SimBackEndHooks hooks);

    // 1 when the step succeeded and the run may go on; the caller then
    // advances pc by 1.
    int SimExecuteStep();
    // The bracket of every run operation, the Lu emulator's too.
    void SimBeginRun();
    void SimEndRun();
    // In Lu emulator mode removed lines are skipped with the emulator's own
    // step (false when it refused).
    void UseLuSingleStep(std::function<bool()> step) { luSingleStep_ = std::move(step); }

    void SimStepInto();
    void SimStepOver();
    void SimStepOut();
    void SimGo();
    // To the (line, file) of the current position that run to cursor stored.
    void SimRunToCursor();

private:
    void LoopStep();
    void EndLoop();
    // Sets breakHit from the record at pc; true when the run stops here.
    bool StopsAtPc();
    void SimSkipRemovedLines();
    void SetRunState(int value) { shell_.SetRunState(value); }

    SimExecState& sim_;
    DebugRunState& run_;
    ProgramImage& image_;
    ShellServices& shell_;
    SimPacing& pacing_;
    PinStimulus* stimulus_;
    SimBackEndHooks hooks_;
    std::function<bool()> luSingleStep_;
};

} // namespace debugger
