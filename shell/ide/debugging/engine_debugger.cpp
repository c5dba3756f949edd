/*
 * Answers the application's and the frame's debugger calls by forwarding them to an engine that
 * exists only after InitDebuggerTarget. That method builds the program image, then the engine over
 * the host members, then attaches the ICE layers, the simulator, the Lu actions and breakpoints,
 * and the frame's commands to it. Before that point, methods that need the engine do nothing or
 * answer an idle value such as false or 0. Breakpoints may be handed over before or after the
 * engine is made. The cycle display rebuilds the call levels, and a later pick in the call list
 * reads those same levels.
 */
#include "ide/debugging/engine_debugger.h"

#include "ide/bars/docking_bars.h"
#include "ide/debugging/debug_shell_host.h"
#include "ide/debugging/key_repeat_filter.h"
#include "ide/frame/main_frame.h"
#include "ide/output/output_panes.h"

#include "app/assembler_session.h"
#include "assembler/chip_config.h"
#include "platform/paths.h"
#include "ide_core/run_parts.h"
#include "bars/tab_view_bar.h"
#include "program_image/asm_program_image.h"
#include "run_window/run_window.h"
#include "simulator/sim_run_error_text.h"
#include "simulator/sim_support_binding.h"
#include "simulator/sim_support_library.h"
#include "symbols/auto_lists.h"
#include "watch/debug_lists.h"

#include <QComboBox>

namespace shell {
namespace {

// The answers before the engine is made: an idle debugger without a session.
const debugger::DebugRunState& IdleRunState()
{
    static const debugger::DebugRunState idle;
    return idle;
}

} // namespace

// The main frame is asked for through host at call time rather than stored, as it may not exist
// yet during construction. The callbacks keep a reference to host, so host must outlive this
// object. luModules_ takes keyboardPanels_ by reference and relies on that member being declared
// before it.
EngineDebugger::EngineDebugger(RunParts& run, DebugShellHost& host, std::function<OutputPanes*()> output)
    : run_(run), host_(host), output_(std::move(output)), frame_([&host] { host.RequestClose(); }), shell_(run, host),
      keyboardPanels_([&host]() -> QWidget* { return host.MainFrame(); }),
      luModules_(platform::ProgramFolder(), keyboardPanels_), runWindow_([this] { BreakRun(); })
{
    auto ice = std::make_unique<debugger::IceTargetLayers>();
    // The typed pointer is taken before the move, because target_ then owns the layers under their
    // base type. ice_ never owns anything and is valid only as long as target_ holds this object.
    ice_ = ice.get();
    target_ = std::move(ice);
}

// Resetting in the destructor body makes the engine go before every member, whatever their
// declaration order.
EngineDebugger::~EngineDebugger() { engine_.reset(); }

void EngineDebugger::UseBreakpoints(debugger::BreakpointManager& breakpoints)
{
    IdeDebugger::UseBreakpoints(breakpoints);
    breakpoints_ = &breakpoints;
    // Works on either side of InitDebuggerTarget: the ICE layers exist from construction and get
    // the manager at once, while the Lu target is bound here only if it is already made. Otherwise
    // the pointer kept above lets InitDebuggerTarget bind it later.
    if (ice_)
        ice_->UseBreakpoints(breakpoints);
    if (luBreakpoints_)
        breakpoints.SetLuEmulatorTarget(*luBreakpoints_);
}

debugger::TargetValues& EngineDebugger::Target() { return values_ ? *values_ : IdeDebugger::Target(); }

void EngineDebugger::ReadTargetOncePerRefresh()
{
    if (debugger::DebugLists* lists = Lists()) {
        // The work handed to the guard is the costly re-read of the ICE state. TargetHeld() tells
        // the guard whether a worker has the target at the moment, and without a connected ICE the
        // work does nothing.
        lists->RefreshGuard().BeforeRead(TargetHeld(), [this] {
            if (IceLinkActive())
                ice_->Operations()->ReadTargetState();
        });
    }
}

// Makes the engine once and wires everything to it. Without an assembler it makes nothing and
// still answers true, so a later call can do the work; once the engine exists, further calls
// change nothing.
bool EngineDebugger::InitDebuggerTarget()
{
    AssemblerSession* assembler = run_.Assembler();
    if (!assembler || engine_)
        return true;
    // The image comes first because the engine is given a reference to it. Code here that finds
    // engine_ set may therefore use image_ without a check of its own.
    image_ = std::make_unique<debugger::AsmProgramImage>(assembler->State());
    engine_ = std::make_unique<debugger::DebuggerEngine>(debugger::DebuggerHosts{
        shell_, frame_, clock_, *image_, *target_, luModules_, runWindow_, host_.LuInfo()});
    if (ice_) {
        ice_->UseRunWindow(runWindow_);
        // A chip without the ICE is simulated: its session binds the support library first.
        ice_->UseSimSupportBinder([this](std::string_view) {
            return debugger::BindSimSupportLibrary(
                engine_->Sim(), [] { return debugger::BindSimSupportLibraryFile(platform::ProgramFolder()); });
        });
        ice_->Attach(*engine_, assembler->State(), *image_, &host_.LuInfo());
        // Must follow Attach: the access and patch objects are dereferenced here, and other
        // methods treat a null Access() as not yet attached. From now on Target() answers these
        // values instead of the base class's.
        values_ = std::make_unique<debugger::AccessTargetValues>(*ice_->Access(), *ice_->Patches(),
                                                                    [this] { ReadTargetOncePerRefresh(); });
    }
    // The callback runs later, so it checks the ICE access again; with another target in use there
    // is no snapshot to take.
    simulator_.Attach(*engine_, *image_, shell_, frame_, assembler->State(), [this] {
        if (ice_ && ice_->Access())
            ice_->Access()->SnapshotTargetValues();
    });
    // The reset is handed to the GUI thread by the frame link, and the lists are looked up only
    // when the work runs, so none existing at that time is harmless.
    target_->OnResetSymbolScopes([this] {
        frame_.RunOnGui([this] {
            if (debugger::AutoLists* scopes = Auto())
                scopes->Reset();
        });
    });
    // The Lu emulator's rows of the run-action table, over the build's code words.
    const assembler::AsmState& state = assembler->State();
    // Code words are read live from the assembler's memory through a captured reference, so a
    // rebuild is seen without making the actions again. Addresses outside the table read as 0: -1
    // and kMaxCodeSize both give 0, while kMaxCodeSize - 1 is the last one looked up.
    luActions_ = std::make_unique<debugger::LuRunActions>(
        engine_->Context(), *simulator_.BackEnd(), [&state](int32_t address) {
            return address >= 0 && address < static_cast<int32_t>(assembler::kMaxCodeSize)
                       ? state.memory.codeWords[address]
                       : uint16_t{0};
        });
    luActions_->Install(engine_->Actions());
    target_->OnLuSessionStarts([this] { luActions_->TakeChangeReference(); });
    luBreakpoints_ = std::make_unique<debugger::LuEmulatorBreakpoints>(*luActions_);
    // Completes the binding when UseBreakpoints was called before the Lu target existed.
    if (breakpoints_)
        breakpoints_->SetLuEmulatorTarget(*luBreakpoints_);
    // The filter keeps a reference to this flag of the run record, so it follows each change
    // without being told.
    keyRepeatFilter_ = std::make_unique<KeyRepeatFilter>(engine_->Run().keyboardHook);
    // The commands are added only if the main frame exists by now; a later call returns early at
    // the engine check and would not add them.
    if (CMainFrame* frame = host_.MainFrame()) {
        commands_ = std::make_unique<FrameDebugCommands>(*engine_, *image_, run_, *frame);
        commands_->AddTo(frame->Commands());
    }
    return true;
}

void EngineDebugger::StartCommandThread(int command)
{
    if (engine_)
        engine_->CommandSequence().StartCommandThread(command);
}

void EngineDebugger::BreakRun()
{
    if (engine_)
        engine_->Runs().BreakRun();
}

// Leaves the LCD and sound threads first, also when no engine was made. The run is asked to break
// before the wait, so that workers have a reason to end within the engine's exit limit.
void EngineDebugger::EndWorkers()
{
    // The frame has waited for the LCD and sound threads: one still running is said and left.
    runWindow_.LeaveThreads();
    if (!engine_)
        return;
    engine_->Runs().BreakRun();
    engine_->Workers().WaitForAll(engine_->Workers().exitLimit);
}

bool EngineDebugger::Busy()
{
    const debugger::DebugRunState& run = engine_ ? engine_->Run() : IdleRunState();
    return run.busy || run.runThreadActive;
}

// Busy() has to be tested first: it answers from the idle state when there is no engine, which
// keeps the dereference after it from being reached.
bool EngineDebugger::TargetHeld() { return Busy() && !engine_->Run().stopShowing; }

bool EngineDebugger::SessionActive() { return engine_ && engine_->Run().sessionActive; }

// Answers false without writing when the ICE values are not made yet or while a run is busy;
// otherwise the result is that of the write itself.
bool EngineDebugger::WriteTargetValue(std::uint32_t address, std::uint32_t value)
{
    return values_ && !Busy() && values_->WriteValueAt(address, value);
}

void EngineDebugger::RereadTarget()
{
    if (!Busy() && IceLinkActive())
        ice_->Operations()->ReadTargetState();
}

std::uint32_t EngineDebugger::ReadIoRegisterByName(std::string_view name)
{
    return ice_ && ice_->Access() ? ice_->Access()->ReadIoRegisterByName(name) : 0;
}

// The frame's bars, not the session's flag: an explicit build resets the
// session's flags before its end asks whether the debugging layout is to go.
bool EngineDebugger::InDebugLayout()
{
    const CMainFrame* frame = host_.MainFrame();
    return frame && frame->Docking() && frame->Docking()->IsBarLayoutMode(kDebugLayout);
}

void EngineDebugger::RestorePatchedCode() { target_->RestorePatchedCode(); }

void EngineDebugger::ResetDebugSessionFlags()
{
    if (engine_)
        engine_->Session().ResetSessionFlags();
}

void EngineDebugger::LeaveDebugLayout() { frame_.Send(debugger::FrameNotice(debugger::kFrameLeaveDebugLayout)); }

// Keeps the session if the current position is at code, and otherwise clears its flags. Nothing
// happens when no session is active.
void EngineDebugger::EndSessionUnlessAtCode()
{
    if (engine_ && engine_->Run().sessionActive && !image_->CurrentPosition().IsCode())
        engine_->Session().ResetSessionFlags();
}

void EngineDebugger::StartDebugSession()
{
    if (engine_)
        engine_->Session().StartDebugSession();
}

void EngineDebugger::StartSessionThread()
{
    if (engine_)
        engine_->Session().StartChosenSession();
}

void EngineDebugger::ReadBreakModeChanged(int previous, int now)
{
    if (engine_)
        engine_->Session().ReadBreakModeChanged(previous, now);
}

void EngineDebugger::NoteLuSourceOpened()
{
    if (engine_)
        engine_->Run().luSourceActive = 1;
}

bool EngineDebugger::IceLinkActive() { return engine_ && engine_->Run().usbIceConnected; }

bool EngineDebugger::LuEmulatorMode() { return engine_ && engine_->Run().luEmulatorMode; }

bool EngineDebugger::LuSourceActive() { return engine_ && engine_->Run().luSourceActive; }

bool EngineDebugger::LuScriptProgram() { return engine_ && engine_->Run().luScriptProgram; }

bool EngineDebugger::RunStarting() { return engine_ && engine_->Run().targetRunning; }

// 0 stands both for no ICE operations and for a counter that really is 0, so callers cannot tell
// the two apart from this value.
std::uint32_t EngineDebugger::IceProgramCounter()
{
    debugger::IceOperations* ice = ice_ ? ice_->Operations() : nullptr;
    return ice ? ice->State().pcCopy.load() : 0;
}

std::uint32_t EngineDebugger::IceRunStartProgramCounter()
{
    debugger::TargetAccess* access = ice_ ? ice_->Access() : nullptr;
    return access ? static_cast<std::uint32_t>(access->Snapshot().pc) : 0;
}

std::uint32_t EngineDebugger::ProgramCounter()
{
    return engine_ ? static_cast<std::uint32_t>(engine_->Sim().pc.load()) : 0;
}

std::uint32_t EngineDebugger::RunStartProgramCounter()
{
    return engine_ ? static_cast<std::uint32_t>(engine_->Sim().prevPc.load()) : 0;
}

// The simulator and the target share the one program counter here.
std::uint32_t EngineDebugger::SimulatorProgramCounter() { return ProgramCounter(); }

void EngineDebugger::SetCurrentSourcePosition(const assembler::CodeRecord& position)
{
    if (image_)
        image_->SetCurrentPosition(position);
}

bool EngineDebugger::RunErrorPending() { return engine_ && engine_->Sim().stopByError; }

std::string EngineDebugger::SimRunErrorText()
{
    return engine_ ? std::string(debugger::SimRunErrorText(engine_->Sim())) : IdeDebugger::SimRunErrorText();
}

void EngineDebugger::MarkSessionStale()
{
    if (engine_)
        engine_->Run().MarkSessionStale();
}

void EngineDebugger::RunToCursor(std::string_view path, int line)
{
    if (engine_)
        engine_->Runs().RunToCursor(path, line);
}

void EngineDebugger::SetPcToCursor(std::string_view path, int line)
{
    if (engine_)
        engine_->Runs().SetPcToCursor(path, line);
}

// The image keeps a position outside a session too, so the session flag decides whether it is
// reported; 0 means no session.
std::uint32_t EngineDebugger::CurrentSourcePosition()
{
    return engine_ && engine_->Run().sessionActive ? image_->CurrentPosition().Packed() : 0;
}

void EngineDebugger::CreateRunWindow()
{
    if (!engine_)
        return;
    debugger::DebuggerEngine& engine = *engine_;
    debugger::RunWindowSources sources;
    sources.runState = [this] { return shell_.RunState(); };
    // The figures are fetched each time the window asks, not copied now, so they follow the
    // running simulation. The rate is 0 while there is no pacing object.
    sources.figures = [&engine, this] {
        const debugger::SimPacing* pacing = simulator_.Pacing();
        return debugger::RunFigures{engine.Sim().cycleCount, engine.Sim().simTimeMs, pacing ? pacing->MeasuredRate() : 0};
    };
    sources.nowMs = [this] { return static_cast<int64_t>(clock_.ElapsedMs()); };
    runWindow_.Create(engine.Run(), std::move(sources));
}

QDialog* EngineDebugger::RunStatusWindow() const { return runWindow_.Window(); }

void EngineDebugger::StartLcdAndSoundThreads() { runWindow_.StartThreads(); }

void EngineDebugger::RequestLcdAndSoundStop() { runWindow_.RequestThreadsStop(); }

bool EngineDebugger::LcdAndSoundStopped() { return runWindow_.ThreadsStopped(); }

bool EngineDebugger::RunWindowVisible() { return runWindow_.Visible(); }

void EngineDebugger::ToggleRunWindow() { runWindow_.ToggleVisible(); }

bool EngineDebugger::LcdSimulatorOff() { return runWindow_.LcdModeOff(); }

void EngineDebugger::ResetRunWindowLayout() { runWindow_.ResetLayout(); }

// Rebuilds the call levels from the simulator's counter before the watch items are resolved again,
// then writes the cycle text and refills the call list. The output pane and the list are each
// optional, and a missing pane does not stop the list from being filled.
void EngineDebugger::ShowCycleCounter()
{
    if (!engine_)
        return;
    const std::vector<CallLevel>& levels = simulator_.RebuildCallLevels(engine_->Sim().pc);
    if (debugger::DebugLists* lists = Lists())
        lists->ReresolveWatchItems();
    if (OutputPanes* output = output_ ? output_() : nullptr)
        output->WriteDebugPane(simulator_.CycleText(engine_->Run().usbIceConnected != 0));

    CMainFrame* frame = host_.MainFrame();
    views::CTabViewBar* variable = frame && frame->Docking() ? frame->Docking()->TabBar(kVariableBar) : nullptr;
    QComboBox* callList = variable ? variable->CallList() : nullptr;
    if (!callList)
        return;
    // Clearing and refilling changes the combo box's current index; with its signals blocked,
    // listeners do not take that for a choice.
    const QSignalBlocker quiet(callList);
    callList->clear();
    for (const CallLevel& level : levels)
        callList->addItem(QString::fromStdString(level.text));
    // This method runs again and again on the same list, so the connection is made once.
    // Connecting on every call would run StepTraceView several times for one pick.
    if (!callListConnected_) {
        callListConnected_ = true;
        QObject::connect(callList, &QComboBox::activated, callList, [this](int index) { StepTraceView(index); });
    }
}

// Shows the source and the watch values as seen from one call level. The index is a row of the
// call list, which ShowCycleCounter filled in the order of these levels.
void EngineDebugger::StepTraceView(int index)
{
    const std::vector<CallLevel>& levels = simulator_.CallLevels();
    CMainFrame* frame = host_.MainFrame();
    // The levels are read afresh and may differ from what the list shows, so the index is checked
    // against them: with three levels 0 to 2 pass, while -1 and 3 return. The signed test comes
    // before the cast to size_t.
    if (index < 0 || index >= static_cast<int>(levels.size()) || !image_ || !frame)
        return;
    const auto address = static_cast<std::uint32_t>(levels[static_cast<size_t>(index)].address);
    // The look-up's scope is the picked entry's procedure.
    if (debugger::AutoLists* scopes = Auto())
        scopes->Build(scopes->ProcedureAt(address), address);
    if (debugger::DebugLists* lists = Lists())
        lists->ReresolveWatchItems();
    const assembler::CodeRecord record = image_->RecordAt(address);
    // The source moves only for an address that has a line and begins a statement. The register
    // views below are refreshed either way.
    if (record.HasLine() && record.IsStatementStart())
        frame->ShowCodeAddress(address);
    if (DockingBars* docking = frame->Docking())
        docking->RefreshRegisterViews();
}

} // namespace shell
