/*
 * Wires the simulation into the debugger engine and supplies the call list and the cycle text.
 * Attach builds the pacing over the engine's cycle count, then the back end over the pacing, and
 * fills the simulator and trace columns of the action table with calls into that back end. The
 * methods that build the text and the call list also work before Attach, since they test the
 * pointers it sets. The pacing calls back through ShowRate, PostShowPc and Yield.
 */
#include "ide/debugging/program_simulator.h"

#include "ide/debugging/program_run_window.h"

#include "assembler/asm_state.h"
#include "assembler/code_image.h"
#include "assembler/segments.h"
#include "assembler/symbol_services.h"
#include "run_window/run_status.h"
#include "simulator/cycle_counter_text.h"

#include <thread>

namespace shell {
namespace {

// The ICE keeps no trace here: its count is 0.
constexpr uint32_t kIceTracePosition = 0;
constexpr int kFrameShowPc = 5;

} // namespace

ProgramSimulator::ProgramSimulator(ProgramRunWindow& runWindow) : runWindow_(runWindow) {}

ProgramSimulator::~ProgramSimulator() = default;

void ProgramSimulator::Attach(debugger::DebuggerEngine& engine, debugger::ProgramImage& image,
                              debugger::ShellServices& shell, debugger::FrameLink& frame, assembler::AsmState& state,
                              std::function<void()> snapshot)
{
    sim_ = &engine.Sim();
    frame_ = &frame;
    state_ = &state;
    // The pacing comes first: the clock hook below captures its raw pointer and the back end is
    // constructed over it.
    pacing_ = std::make_unique<debugger::SimPacing>(counter_, *this, engine.Sim().cycleCount);
    pacing_->Start(0);
    // The clock statement runs on the build's worker, never during a run.
    state.segments.clock.setSimulatedClock = [pacing = pacing_.get()](uint32_t hz) { pacing->SetSimClock(hz); };

    debugger::InstallAbsentSimEngine(engine.Sim());
    debugger::SimBackEndHooks hooks;
    hooks.snapshotTargetValues = std::move(snapshot);
    // An address outside the code words reads as 0. The sign is tested before the cast to
    // unsigned, which would turn -1 into 4294967295.
    hooks.codeWord = [&state](int32_t address) {
        return address >= 0 && address < static_cast<int32_t>(assembler::kCodeWordCount)
                   ? assembler::ReadCodeWord(state, static_cast<uint32_t>(address))
                   : uint16_t{0};
    };
    hooks.resetClockSelection = [&state] { assembler::ResetClockSelection(state); };
    backEnd_ = std::make_unique<debugger::SimBackEnd>(engine.Sim(), engine.Run(), image, shell, *pacing_, nullptr,
                                                      std::move(hooks));
    // The actions capture the back end itself, not this object, so backEnd_ must not be replaced
    // while the table can still call them.
    debugger::SimBackEnd& sim = *backEnd_;
    debugger::RunActionTable& actions = engine.Actions();
    actions.Set(debugger::kStepInto, debugger::kSimulatorColumn, [&sim] { sim.SimStepInto(); });
    actions.Set(debugger::kStepOver, debugger::kSimulatorColumn, [&sim] { sim.SimStepOver(); });
    actions.Set(debugger::kStepOut, debugger::kSimulatorColumn, [&sim] { sim.SimStepOut(); });
    actions.Set(debugger::kGo, debugger::kSimulatorColumn, [&sim] { sim.SimGo(); });
    actions.SetRunToCursor(debugger::kSimRunToCursor, [&sim] { sim.SimRunToCursor(); });
    // The trace column replays the history; only a replay enters its run state.
    actions.Set(debugger::kStepInto, debugger::kSimulatorTraceColumn, [&sim] { sim.SimTraceStepInto(); });
    actions.Set(debugger::kStepOver, debugger::kSimulatorTraceColumn, [&sim] { sim.SimTraceStepOver(); });
    actions.Set(debugger::kStepOut, debugger::kSimulatorTraceColumn, [&sim] { sim.SimTraceStepOut(); });
    actions.Set(debugger::kGo, debugger::kSimulatorTraceColumn, [&sim] { sim.SimTraceGo(); });
    actions.SetRunToCursor(debugger::kSimTraceRunToCursor, [&sim] { sim.SimTraceRunToCursor(); });
}

const std::vector<CallLevel>& ProgramSimulator::RebuildCallLevels(int32_t pc)
{
    // The same vector is refilled each time, so a reference from an earlier call shows the new
    // levels. Before Attach the list comes back empty.
    callLevels_.clear();
    // The target keeps no call stack here: the pc's level is the only one.
    if (state_)
        callLevels_.push_back({assembler::ProcNameAtAddress(*state_, static_cast<uint32_t>(pc)), pc});
    return callLevels_;
}

std::string ProgramSimulator::CycleText(bool iceConnected) const
{
    debugger::CycleFigures figures;
    if (sim_) {
        // Cycles and time come from the simulator's state even with the ICE connected; the rate
        // and the trace position below depend on the connection.
        figures.cycles = sim_->cycleCount;
        figures.simTimeMs = sim_->simTimeMs;
    }
    if (iceConnected)
        figures.cyclesPerSecond = sim_ ? sim_->iceCyclesPerSecond.load() : 0;
    else
        figures.cyclesPerSecond = pacing_ ? pacing_->MeasuredRate() : 0;
    // A connected ICE wins even before Attach and gives 0. Otherwise the simulator's trace count
    // is used, or kNoTracePosition when there is no simulator state yet.
    figures.tracePosition = iceConnected ? kIceTracePosition
                            : sim_       ? debugger::SimGetTraceCount(*sim_)
                                         : debugger::kNoTracePosition;
    figures.iceConnected = iceConnected;
    return debugger::CycleCounterText(figures);
}

// Called on the run thread; SetStatus hands the change to the GUI thread, so no widget is touched
// from here.
void ProgramSimulator::ShowRate() { runWindow_.SetStatus(debugger::kRunStatusCyclesAndTime); }

void ProgramSimulator::PostShowPc()
{
    if (frame_)
        frame_->Post(debugger::FrameNotice(kFrameShowPc));
}

// Lets other threads run without sleeping, so the caller stays ready to go on at once.
void ProgramSimulator::Yield() { std::this_thread::yield(); }

} // namespace shell
