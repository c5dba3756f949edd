// What the application and the main frame ask of the debugger engine. Every
// answer is that of an idle debugger without a session, so the program runs
// before the engine comes; the engine overrides what it does.
#pragma once

#include "assembler/code_record.h"
#include "build_commands/build_hosts.h"
#include "ide_core/debugger_tool_hooks.h"
#include "ide_core/run_state.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace debugger {
class BreakpointManager;
}

namespace shell {

class IdeDebugger : public BuildDebuggerHooks, public DebuggerToolHooks {
public:
    void SetRunState(int value) override { shell::SetRunState(value); }

    // The program's breakpoint table goes to the target the debugger makes.
    virtual void UseBreakpoints(debugger::BreakpointManager& /*breakpoints*/) {}
    // The target layer's start-up hook; false ends start-up.
    virtual bool InitDebuggerTarget() { return true; }
    virtual void CreateRunWindow() {}
    virtual void StartLcdAndSoundThreads() {}
    // Asks the LCD and sound threads to end; LcdAndSoundStopped answers when
    // they have.
    virtual void RequestLcdAndSoundStop() {}
    virtual bool LcdAndSoundStopped() { return true; }
    // Command 6: start a session, then Go.
    virtual void StartCommandThread(int /*command*/) {}
    // Asks the running operation to stop at its next check; returns at once.
    virtual void BreakRun() {}
    // Before the program's parts go: stops what runs and waits for the
    // debugger's workers, at most the exit's limit.
    virtual void EndWorkers() {}

    // A .LU file was opened: the debug commands take the Lu source.
    virtual void NoteLuSourceOpened() {}

    virtual bool IceLinkActive() { return false; }
    virtual bool CommLinkActive() { return false; }
    // A run operation is starting a run; a stop shown now would be stale.
    virtual bool RunStarting() { return false; }

    // Where the target stopped, and the simulator's own program counter.
    virtual std::uint32_t ProgramCounter() { return 0; }
    virtual std::uint32_t SimulatorProgramCounter() { return 0; }
    virtual void SetCurrentSourcePosition(const assembler::CodeRecord& /*position*/) {}
    // The last stop raised a run error; SimRunErrorText describes it.
    virtual bool RunErrorPending() { return false; }
    virtual std::string SimRunErrorText() { return "No Code Here, please check code !!!"; }
    virtual void ClearEmulatorStepFlags() {}

    // The source views' cursor commands; `line` is 1-based (a Lu view
    // passes its .ASM file and line).
    virtual void RunToCursor(std::string_view /*path*/, int /*line*/) {}
    virtual void SetPcToCursor(std::string_view /*path*/, int /*line*/) {}
    // Where the target stands as a packed source position; 0 for none.
    virtual std::uint32_t CurrentSourcePosition() { return 0; }

    virtual void ShowCycleCounter() {}
    virtual void RefreshWatchLists() {}
};

} // namespace shell
