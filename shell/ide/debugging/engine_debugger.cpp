#include "ide/debugging/engine_debugger.h"

#include "ide/debugging/debug_shell_host.h"
#include "ide/debugging/key_repeat_filter.h"
#include "ide/frame/main_frame.h"

#include "app/assembler_session.h"
#include "assembler/chip_config.h"
#include "platform/paths.h"
#include "ide_core/run_parts.h"
#include "program_image/asm_program_image.h"
#include "simulator/sim_run_error_text.h"

namespace shell {
namespace {

// The answers before the engine is made: an idle debugger without a session.
const debugger::DebugRunState& IdleRunState()
{
    static const debugger::DebugRunState idle;
    return idle;
}

} // namespace

EngineDebugger::EngineDebugger(RunParts& run, DebugShellHost& host)
    : run_(run), host_(host), frame_([&host] { host.RequestClose(); }), shell_(run, host),
      keyboardPanels_([&host]() -> QWidget* { return host.MainFrame(); }),
      luModules_(platform::ProgramFolder(), keyboardPanels_)
{
    auto ice = std::make_unique<debugger::IceTargetLayers>();
    ice_ = ice.get();
    target_ = std::move(ice);
}

EngineDebugger::~EngineDebugger() { engine_.reset(); }

void EngineDebugger::UseBreakpoints(debugger::BreakpointManager& breakpoints)
{
    breakpoints_ = &breakpoints;
    if (ice_)
        ice_->UseBreakpoints(breakpoints);
    if (luBreakpoints_)
        breakpoints.SetLuEmulatorTarget(*luBreakpoints_);
}

bool EngineDebugger::InitDebuggerTarget()
{
    AssemblerSession* assembler = run_.Assembler();
    if (!assembler || engine_)
        return true;
    image_ = std::make_unique<debugger::AsmProgramImage>(assembler->State());
    engine_ = std::make_unique<debugger::DebuggerEngine>(debugger::DebuggerHosts{
        shell_, frame_, clock_, *image_, *target_, luModules_, runWindow_, host_.LuInfo()});
    if (ice_)
        ice_->Attach(*engine_, assembler->State(), *image_, &host_.LuInfo());
    // The Lu emulator's rows of the run-action table, over the build's code words.
    const assembler::AsmState& state = assembler->State();
    luActions_ = std::make_unique<debugger::LuRunActions>(engine_->Context(), [&state](int32_t address) {
        return address >= 0 && address < static_cast<int32_t>(assembler::kMaxCodeSize) ? state.memory.codeWords[address]
                                                                                        : uint16_t{0};
    });
    luActions_->Install(engine_->Actions());
    luBreakpoints_ = std::make_unique<debugger::LuEmulatorBreakpoints>(*luActions_);
    if (breakpoints_)
        breakpoints_->SetLuEmulatorTarget(*luBreakpoints_);
    keyRepeatFilter_ = std::make_unique<KeyRepeatFilter>(engine_->Run().keyboardHook);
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

void EngineDebugger::EndWorkers()
{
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

bool EngineDebugger::SessionActive() { return engine_ && engine_->Run().sessionActive; }

bool EngineDebugger::InDebugLayout() { return engine_ && engine_->Run().debugLayoutOn; }

void EngineDebugger::RestorePatchedCode() { target_->RestorePatchedCode(); }

void EngineDebugger::ResetDebugSessionFlags()
{
    if (engine_)
        engine_->Session().ResetSessionFlags();
}

void EngineDebugger::LeaveDebugLayout() { frame_.Send(debugger::FrameNotice(debugger::kFrameLeaveDebugLayout)); }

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
        engine_->Session().StartSessionThread();
}

void EngineDebugger::NoteLuSourceOpened()
{
    if (engine_)
        engine_->Run().luSourceActive = 1;
}

bool EngineDebugger::IceLinkActive() { return engine_ && engine_->Run().usbIceConnected; }

bool EngineDebugger::LuEmulatorMode() { return engine_ && engine_->Run().luEmulatorMode; }

bool EngineDebugger::LuSourceActive() { return engine_ && engine_->Run().luSourceActive; }

bool EngineDebugger::RunStarting() { return engine_ && engine_->Run().targetRunning; }

std::uint32_t EngineDebugger::ProgramCounter()
{
    return engine_ ? static_cast<std::uint32_t>(engine_->Sim().pc.load()) : 0;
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

std::uint32_t EngineDebugger::CurrentSourcePosition()
{
    return engine_ && engine_->Run().sessionActive ? image_->CurrentPosition().Packed() : 0;
}

} // namespace shell
