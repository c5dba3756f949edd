// The simulation in the program: the pacing at the chip's clock (which the
// assembler's clock statement sets), the simulation back end in the
// simulator's cells of the run-action table, and the list of call levels
// with the cycle text that the frame shows after every stop.
#pragma once

#include "engine/debugger_engine.h"
#include "sim_pacing/sim_pacing.h"
#include "simulator/sim_back_end.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace assembler {
struct AsmState;
}

namespace shell {

class ProgramRunWindow;

// One line of the "Call:" list: the text and its code address.
struct CallLevel {
    std::string text;
    int32_t address = 0;
};

class ProgramSimulator : public debugger::PacingHost {
public:
    explicit ProgramSimulator(ProgramRunWindow& runWindow);
    ~ProgramSimulator() override;

    // Once the engine stands; everything given outlives this. `snapshot`
    // takes the target values that the views mark changes against.
    void Attach(debugger::DebuggerEngine& engine, debugger::ProgramImage& image, debugger::ShellServices& shell,
                debugger::FrameLink& frame, assembler::AsmState& state, std::function<void()> snapshot);
    // Null before Attach.
    debugger::SimPacing* Pacing() const { return pacing_.get(); }
    // The run bracket of the simulator and of the Lu emulator; null before Attach.
    debugger::SimBackEnd* BackEnd() const { return backEnd_.get(); }

    // GUI thread, after a stop: the call levels rebuilt (the pc first) and
    // the cycle text of the target.
    const std::vector<CallLevel>& RebuildCallLevels(int32_t pc);
    const std::vector<CallLevel>& CallLevels() const { return callLevels_; }
    std::string CycleText(bool iceConnected) const;

    // PacingHost: the run thread.
    void ShowRate() override;
    void PostShowPc() override;
    void Yield() override;

private:
    ProgramRunWindow& runWindow_;
    debugger::SteadyPerformanceCounter counter_;
    debugger::SimExecState* sim_ = nullptr;
    debugger::FrameLink* frame_ = nullptr;
    assembler::AsmState* state_ = nullptr;
    std::unique_ptr<debugger::SimPacing> pacing_;
    std::unique_ptr<debugger::SimBackEnd> backEnd_;
    std::vector<CallLevel> callLevels_;
};

} // namespace shell
