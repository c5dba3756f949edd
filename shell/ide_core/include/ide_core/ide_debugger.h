// What the application and the main frame ask of the debugger engine. Every
// answer is that of an idle debugger without a session, so the program runs
// before the engine comes; the engine overrides what it does.
#pragma once

#include "assembler/code_record.h"
#include "build_commands/build_hosts.h"
#include "ide_core/debugger_tool_hooks.h"
#include "ide_core/run_state.h"

#include "hosts/target_values.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace assembler {
struct AsmState;
}
namespace debugger {
class AutoLists;
class BreakpointManager;
class DebugLists;
class LuEmulatorModules;
class LuRunActions;
} // namespace debugger
namespace platform {
class IniFile;
}

namespace shell {

class IdeDebugger : public BuildDebuggerHooks, public DebuggerToolHooks {
public:
    IdeDebugger();
    ~IdeDebugger() override;

    // The lists of named values (watch lists, register group, Auto list)
    // live from the assembler's start-up to exit; none before.
    void AttachAssembler(assembler::AsmState& state);
    // Before the assembler's state goes.
    void DetachAssembler();
    debugger::DebugLists* Lists() { return lists_.get(); }
    debugger::AutoLists* Auto() { return auto_.get(); }
    // What the symbol tips and the watch rows read of the target.
    virtual debugger::TargetValues& Target() { return idleTarget_; }
    // The ICE register table's row of that name (exact case); 0 when none.
    virtual std::uint32_t ReadIoRegisterByName(std::string_view /*name*/) { return 0; }
    // A value edited in a view, at an encoded target address; false when
    // nothing was written.
    virtual bool WriteTargetValue(std::uint32_t /*address*/, std::uint32_t /*value*/) { return false; }
    // A worker drives the target: the views keep the texts they last read.
    // Busy, except while a worker waits for its stop to be shown.
    virtual bool TargetHeld() { return Busy(); }
    // After a view wrote to the target: the target's state (the ICE's RAM,
    // registers and program counter) is read anew; nothing while busy.
    virtual void RereadTarget() {}

    void ClearWatchLists() override;
    // The watch lists and the register group, the breakpoints, the register
    // breakpoint, then the project lists, in the project's file or the IDE
    // state file.
    void LoadDebugState(const std::string& projectFile, const std::function<void()>& projectLists) override;
    void SaveDebugState(const std::string& projectFile, const std::function<void()>& projectLists) override;
    // The breakpoint table's sections of the debug state: the open
    // project's (without a project a save only empties the table).
    virtual void SerializeBreakpoints(bool load, platform::IniFile& file);
    // Entry `entry` (list << 16 | position, 0xFFFF appends) of a watch list.
    virtual void SetWatchItem(std::uint32_t entry, std::string_view name);
    // The views are about to refresh: the next watched row re-reads the target.
    void ClearStepRefreshGuard();

    void SetRunState(int value) override { shell::SetRunState(value); }

    // The program's breakpoint table: kept with the debug state, and placed
    // on the target the debugger makes (an override calls this first).
    virtual void UseBreakpoints(debugger::BreakpointManager& breakpoints) { breakpoints_ = &breakpoints; }
    // Null until start-up gives it.
    const debugger::BreakpointManager* Breakpoints() const { return breakpoints_; }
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

    // The read software-break option went from mode `previous` to `now`.
    virtual void ReadBreakModeChanged(int /*previous*/, int /*now*/) {}

    // A .LU file was opened: the debug commands take the Lu source.
    virtual void NoteLuSourceOpened() {}

    virtual bool IceLinkActive() { return false; }
    virtual bool CommLinkActive() { return false; }
    // The session runs on the Lu emulator; the debug commands take a Lu source.
    virtual bool LuEmulatorMode() { return false; }
    virtual bool LuSourceActive() { return false; }
    // The session debugs a Lu script's program, not an assembly program.
    virtual bool LuScriptProgram() { return false; }
    // A run operation is starting a run; a stop shown now would be stale.
    virtual bool RunStarting() { return false; }

    // The program counter the ICE last gave, and the one it had when the
    // last ICE run or step began.
    virtual std::uint32_t IceProgramCounter() { return 0; }
    virtual std::uint32_t IceRunStartProgramCounter() { return 0; }
    // The Lu emulator's modules (its chip items) and run actions (their
    // saved values); null before the engine.
    virtual debugger::LuEmulatorModules* LuModules() { return nullptr; }
    virtual debugger::LuRunActions* LuActions() { return nullptr; }
    // Where the target stopped, and the simulator's own program counter.
    virtual std::uint32_t ProgramCounter() { return 0; }
    // The program counter when the last emulator or simulator run or step began.
    virtual std::uint32_t RunStartProgramCounter() { return 0; }
    virtual std::uint32_t SimulatorProgramCounter() { return 0; }
    virtual void SetCurrentSourcePosition(const assembler::CodeRecord& /*position*/) {}
    // The last stop raised a run error; SimRunErrorText describes it.
    virtual bool RunErrorPending() { return false; }
    virtual std::string SimRunErrorText() { return "No Code Here, please check code !!!"; }
    // The ICE stopped outside the source: the session stays but is stale,
    // and the next run operation starts it again (downloads).
    virtual void MarkSessionStale() {}

    // The source views' cursor commands; `line` is 1-based (a Lu view
    // passes its .ASM file and line).
    virtual void RunToCursor(std::string_view /*path*/, int /*line*/) {}
    virtual void SetPcToCursor(std::string_view /*path*/, int /*line*/) {}
    // Where the target stands as a packed source position; 0 for none.
    virtual std::uint32_t CurrentSourcePosition() { return 0; }

    // After a stop (frame code 2, before ShowCycleCounter): the Auto list and
    // the look-up's scope from the program counter's procedure, and the
    // watch rows resolved again.
    void UpdateListsAfterStop();
    virtual void ShowCycleCounter() {}
    // Entering the debug layout: every list re-evaluated.
    virtual void RefreshWatchLists();

private:
    void SerializeDebugState(bool load, const std::string& projectFile, const std::function<void()>& projectLists);

    debugger::TargetValues idleTarget_;
    debugger::BreakpointManager* breakpoints_ = nullptr;
    std::unique_ptr<debugger::DebugLists> lists_;
    std::unique_ptr<debugger::AutoLists> auto_;
};

} // namespace shell
