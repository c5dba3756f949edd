// What the pin stimulus needs of the simulation back end and of the
// debugger's run state. The defaults answer as this build does: no engine
// reads the levels, inputs read 3, keys never wake a halted chip, no run.
#pragma once

#include <cstdint>

namespace debugger {

class PinSimulationHost {
public:
    virtual ~PinSimulationHost() = default;

    // Every resolved level of a pin (0 none, 1 pulled high, 2 pulled low,
    // 4 driven high, 5 driven low).
    virtual void PinOutputsChangedHook(std::uint32_t /*pin*/, std::uint32_t /*level*/) {}
    virtual std::uint32_t ReadPinInput(std::uint32_t /*pin*/) { return 3; }
    // 1 before and 2 after a batch of actions.
    virtual void KeyEventPhaseHook(int /*phase*/) {}
    virtual bool KeyWakesTarget() { return false; }
    virtual void StepLogHook(int /*option*/) {}

    // The debugger's run state: the run-busy flag, the run-state word
    // (3 "Halt !", 4 "H-Stop", 5 "/Trace") and the trace's log option.
    virtual bool RunBusy() { return false; }
    virtual int RunState() { return 0; }
    virtual void SetRunState(int /*value*/) {}
    virtual bool TraceLogOn() { return false; }
};

} // namespace debugger
