// The simulation back end: the run bracket, the simulator's columns of the
// run-action table (step into, over, out, go, run to cursor, and their
// trace forms that replay the history), the step around the instruction
// engine and the callbacks an engine makes. The engine itself is absent
// from this program: its product form fails the first step and stops the
// run, so nothing here ever runs unpaced or for ever. Run thread; the
// trace forms on the caller's.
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
    // The code word at an address, handed to the engine's backward replay.
    std::function<uint16_t(int32_t address)> codeWord;
    // A replay passed a log entry: 1 forward, 0 backward.
    std::function<void(int forward)> stepLog;
    // The assembler's clock pair back to its start (a chip reset).
    std::function<void()> resetClockSelection;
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
    // The target's values as they are now become the reference of the
    // views' change marks, as when a run begins.
    void SnapshotTargetValues();
    // In Lu emulator mode removed lines are skipped with the emulator's own
    // step (false when it refused).
    void UseLuSingleStep(std::function<bool()> step) { luSingleStep_ = std::move(step); }

    void SimStepInto();
    void SimStepOver();
    void SimStepOut();
    void SimGo();
    // To the (line, file) of the current position that run to cursor stored.
    void SimRunToCursor();

    // Column 2: the same runs over the history, in run state 5 ("/Trace").
    void SimTraceStepInto();
    void SimTraceStepOver();
    void SimTraceStepOut();
    void SimTraceGo();
    void SimTraceRunToCursor();
    // One step forward: the history's log entries passed, then the engine
    // executes the next one; the run state comes back once the newest entry
    // is reached. False when nothing moved.
    bool SimReplayForward();
    // One instruction back: pc, value and counter from the entry before the
    // read position, which becomes it; the first step back enters run
    // state 5. False when no entry lies before.
    bool SimReplayBackward();
    // `count` replays one way, fewer when the history ends or the run is stopped.
    void SimTraceRun(int count, bool forward);
    // Forward until the newest entry.
    void SimTraceToHalt();

    // The engine's callbacks: a step's record, a call and a return (the
    // function answers the return address, -1 for none), a chip reset and
    // the recovery after a fault.
    void SimRecordHistory(uint32_t value);
    void SimNoteCall();
    void SimNoteReturn(const std::function<int32_t()>& returnAddress);
    void SimResetChip();
    void SimRecoverFault();

private:
    void LoopStep();
    void EndLoop();
    // Sets breakHit from the record at pc; true when the run stops here.
    bool StopsAtPc();
    void SimSkipRemovedLines();
    void SetRunState(int value) { shell_.SetRunState(value); }
    bool InTrace() { return shell_.RunState() == 5; }
    // The replay reached the newest entry: the run state from before it.
    void EndReplay();
    void StepLog(int forward);
    void CloseLogFiles();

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
