// EngineDebugger: the program's debugger. It answers the application's and
// the frame's debugger calls from the debugger engine, which it makes at the
// target's start-up hook (the frame and the assembler exist then) over the
// shell's hosts: the frame link, the shell services, the program image of
// the assembler's state and the target layers; then it gives the frame its
// Debug commands.
#pragma once

#include "ide/debugging/frame_debug_commands.h"
#include "ide/debugging/frame_debug_link.h"
#include "ide/debugging/program_run_window.h"
#include "ide/debugging/keyboard_panel_window.h"
#include "ide/debugging/program_shell_services.h"
#include "ide/debugging/program_simulator.h"

#include "emulator/lu_run_actions.h"
#include "emulator/module_manager.h"
#include "engine/debugger_engine.h"
#include "ice_target/ice_target_layers.h"
#include "target_access/access_target_values.h"
#include "target_access/fill_ram.h"
#include "ide_core/ide_debugger.h"

#include <QObject>

class QDialog;

#include <functional>
#include <memory>

namespace shell {

class DebugShellHost;
class OutputPanes;
class RunParts;

class EngineDebugger : public IdeDebugger {
public:
    // `output` answers the output bar's panes, null before they are made.
    EngineDebugger(RunParts& run, DebugShellHost& host, std::function<OutputPanes*()> output);
    ~EngineDebugger() override;

    // The target's layers; before InitDebuggerTarget. Without a call the
    // engine's target is the USB ICE.
    void UseTargetLayers(std::unique_ptr<debugger::TargetLayers> target)
    {
        target_ = std::move(target);
        ice_ = nullptr;
    }
    // Null before InitDebuggerTarget.
    debugger::DebuggerEngine* Engine() const { return engine_.get(); }
    // The USB ICE target; null when another target was given.
    debugger::IceTargetLayers* IceTarget() const { return ice_; }
    // The window of the Lu emulator's keyboard panel.
    KeyboardPanelWindows& KeyboardPanels() { return keyboardPanels_; }

    void UseBreakpoints(debugger::BreakpointManager& breakpoints) override;
    // The ICE's values once it is attached; before, the idle target's.
    debugger::TargetValues& Target() override;
    bool InitDebuggerTarget() override;
    void StartCommandThread(int command) override;
    void BreakRun() override;
    void EndWorkers() override;

    // BuildDebuggerHooks
    bool Busy() override;
    bool TargetHeld() override;
    bool SessionActive() override;
    bool InDebugLayout() override;
    void RestorePatchedCode() override;
    void ResetDebugSessionFlags() override;
    void LeaveDebugLayout() override;
    void EndSessionUnlessAtCode() override;

    // DebuggerToolHooks
    void StartDebugSession() override;
    void StartSessionThread() override;
    void FillRamCommand() override;

    void ReadBreakModeChanged(int previous, int now) override;
    void NoteLuSourceOpened() override;
    bool IceLinkActive() override;
    bool LuEmulatorMode() override;
    bool LuSourceActive() override;
    bool LuScriptProgram() override;
    bool RunStarting() override;
    std::uint32_t IceProgramCounter() override;
    std::uint32_t IceRunStartProgramCounter() override;
    debugger::LuEmulatorModules* LuModules() override { return &luModules_; }
    debugger::LuRunActions* LuActions() override { return luActions_.get(); }
    std::uint32_t ProgramCounter() override;
    std::uint32_t RunStartProgramCounter() override;
    std::uint32_t SimulatorProgramCounter() override;
    void SetCurrentSourcePosition(const assembler::CodeRecord& position) override;
    bool RunErrorPending() override;
    std::string SimRunErrorText() override;
    void MarkSessionStale() override;

    bool WriteTargetValue(std::uint32_t address, std::uint32_t value) override;
    void RereadTarget() override;
    std::uint32_t ReadIoRegisterByName(std::string_view name) override;

    // The run window, the LCD and sound threads, the cycle text.
    void CreateRunWindow() override;
    void StartLcdAndSoundThreads() override;
    void RequestLcdAndSoundStop() override;
    bool LcdAndSoundStopped() override;
    bool RunWindowVisible() override;
    void ToggleRunWindow() override;
    bool LcdSimulatorOff() override;
    void ResetRunWindowLayout() override;
    void ShowCycleCounter() override;
    // The "Run" window; null before CreateRunWindow.
    QDialog* RunStatusWindow() const;
    // A pick in the "Call:" list: the entry's source line.
    void StepTraceView(int index);

    void RunToCursor(std::string_view path, int line) override;
    void SetPcToCursor(std::string_view path, int line) override;
    std::uint32_t CurrentSourcePosition() override;

private:
    // Once per refresh of the views, the first read of a watched value reads
    // the ICE's state again (not while a worker holds the target).
    void ReadTargetOncePerRefresh();

    RunParts& run_;
    DebugShellHost& host_;
    std::function<OutputPanes*()> output_;
    FrameDebugLink frame_;
    ProgramShellServices shell_;
    debugger::SteadyDebugClock clock_;
    std::unique_ptr<debugger::ProgramImage> image_;
    std::unique_ptr<debugger::TargetLayers> target_;
    // The default target, attached to the engine once it is made; null for another.
    debugger::IceTargetLayers* ice_ = nullptr;
    // The views' reads and writes through the ICE's target access; made with it.
    std::unique_ptr<debugger::AccessTargetValues> values_;
    KeyboardPanelWindows keyboardPanels_;
    debugger::ModuleManager luModules_;
    std::unique_ptr<debugger::LuRunActions> luActions_;
    std::unique_ptr<debugger::LuEmulatorBreakpoints> luBreakpoints_;
    debugger::BreakpointManager* breakpoints_ = nullptr;
    ProgramRunWindow runWindow_;
    ProgramSimulator simulator_{runWindow_};
    std::unique_ptr<QObject> keyRepeatFilter_;
    bool callListConnected_ = false;
    std::unique_ptr<FrameDebugCommands> commands_;
    // Fill RAM's entries, kept between uses.
    debugger::FillRamSettings fillRam_;
    // Last: it goes first, while the hosts its workers use still stand.
    std::unique_ptr<debugger::DebuggerEngine> engine_;
};

} // namespace shell
