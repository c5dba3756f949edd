/*
 * Stands between the debugger engine and the ICE and passes calls both ways. Attach builds the
 * whole ICE stack at once and installs the steps, Go and Run to Cursor as actions that set the
 * shell's run state around themselves. Calls from the engine and the breakpoint manager then go
 * down to that stack, while a free run asks back through the break hooks. Before Attach, or
 * without a breakpoint manager, the methods that need the absent part do nothing or give a fixed
 * answer.
 */
#include "ice_target/ice_target_layers.h"

#include "breakpoints/breakpoint_marks.h"

namespace debugger {
namespace {

// An action of the ICE is a run: "Run .." from its start until the target
// stands again, unless the session ended meanwhile.
RunAction AsRun(ShellServices& shell, RunAction action)
{
    return [&shell, action = std::move(action)] {
        shell.SetRunState(kRunStateRunning);
        action();
        // A session that ends during the action leaves another run state; writing stopped without
        // this check would show a halted target for a session that is gone.
        if (shell.RunState() == kRunStateRunning)
            shell.SetRunState(kRunStateStopped);
    };
}

} // namespace

// Members are built in declaration order and torn down in reverse: operations needs link and
// program, access needs operations and target, and patches and breakpoints come after what they
// refer to. Reordering them could hand out references to objects not yet constructed.
struct IceTargetLayers::Attached {
    Attached(DebuggerEngine& engine, assembler::AsmState& state, ProgramImage& image, IceRunWindow& runWindow)
        : state(state), run(engine.Run()), link(engine.Run(), runWindow),
          program(state, image, [session = &engine.Session()] { session->LeaveDebugMode(); }),
          operations(engine.Run(), engine.Sim(), link, program, runWindow), target(state),
          access(engine.Run(), engine.Sim(), operations, target), patches(engine.Run(), operations, target, access),
          breakpoints(operations, target)
    {
        // Set in the body because program is constructed before access. The callback keeps this,
        // so the object must stay where it is.
        program.SetRunStarts([this] { access.IceRunStarts(); });
        access.UseLuEmulator(engine.Context().hosts.lu);
    }

    assembler::AsmState& state;
    DebugRunState& run;
    IceLink link;
    AsmIceProgram program;
    IceOperations operations;
    AsmTargetProgram target;
    TargetAccess access;
    CodePatches patches;
    IceBreakpointTarget breakpoints;
};

IceTargetLayers::IceTargetLayers() = default;
// Defined here, where Attached is complete; the header only declares it, and unique_ptr could not
// delete it there.
IceTargetLayers::~IceTargetLayers() = default;

void IceTargetLayers::Attach(DebuggerEngine& engine, assembler::AsmState& state, ProgramImage& image,
                             const LuDebugInfo* luInfo)
{
    attached_ = std::make_unique<Attached>(engine, state, image, *runWindow_);
    attached_->program.SetLuInfo(luInfo);
    IceOperations& ice = attached_->operations;
    ShellServices& shell = engine.Context().hosts.shell;
    // The actions hold a reference into *attached_, so they are valid only as long as this
    // Attached lives.
    engine.Actions().Set(kStepInto, kIceColumn, AsRun(shell, [&ice] { ice.StepInto(); }));
    engine.Actions().Set(kStepOver, kIceColumn, AsRun(shell, [&ice] { ice.StepOver(); }));
    engine.Actions().Set(kStepOut, kIceColumn, AsRun(shell, [&ice] { ice.StepOut(); }));
    engine.Actions().Set(kGo, kIceColumn, AsRun(shell, [&ice] { ice.Go(); }));
    engine.Actions().SetRunToCursor(kIceRunToCursor, AsRun(shell, [&ice] { ice.RunToCursor(); }));
    ice.UseBreakHooks(*this);
    // UseBreakpoints does not pass on the run record, so the manager must be given before Attach
    // to get it here.
    if (breakpoints_)
        breakpoints_->AttachRun(engine.Run());
}

void IceTargetLayers::UseBreakpoints(BreakpointManager& breakpoints)
{
    breakpoints_ = &breakpoints;
    // The manager gets these layers, not the inner breakpoint target, so a placement before Attach
    // is simply answered with 0.
    breakpoints.SetTarget(*this);
}

IceOperations* IceTargetLayers::Operations() { return attached_ ? &attached_->operations : nullptr; }

TargetAccess* IceTargetLayers::Access() { return attached_ ? &attached_->access : nullptr; }

CodePatches* IceTargetLayers::Patches() { return attached_ ? &attached_->patches : nullptr; }

TargetProgram* IceTargetLayers::Program() { return attached_ ? &attached_->target : nullptr; }

void IceTargetLayers::ClearCodePatches()
{
    if (attached_)
        attached_->patches.ClearCodePatches();
}

void IceTargetLayers::RestorePatchedCode()
{
    if (attached_)
        attached_->patches.RestorePatchedCode();
}

void IceTargetLayers::RevalidateBreakpoints()
{
    // The qualification is needed: the member of the same name hides the free function.
    if (attached_ && breakpoints_)
        debugger::RevalidateBreakpoints(attached_->target.CodeRecords(), *breakpoints_, *this);
}

void IceTargetLayers::BeginTargetWork()
{
    if (breakpoints_)
        breakpoints_->BeginTargetWork();
}

void IceTargetLayers::EndTargetWork()
{
    if (breakpoints_)
        breakpoints_->EndTargetWork();
}

void IceTargetLayers::PlacePending()
{
    if (breakpoints_)
        breakpoints_->PlacePendingChanges();
}

bool IceTargetLayers::CountsHits() { return breakpoints_ && breakpoints_->CountsHits(); }

// Without a breakpoint table each hit stops the run. With one, the manager counts it, so a count
// trigger set to 3 resumes twice and stops at the third hit.
bool IceTargetLayers::StopsAt(int slot) { return !breakpoints_ || breakpoints_->CountTriggerHit(slot); }

void IceTargetLayers::ApplyDebugChipTables()
{
    if (attached_)
        ApplySessionChipTables(attached_->state, attached_->run, bindSimSupport_);
}

int IceTargetLayers::PlaceBreakpointAtLine(int sourceFile, int line)
{
    return attached_ ? attached_->breakpoints.PlaceBreakpointAtLine(sourceFile, line) : 0;
}

void IceTargetLayers::ClearBreakpointAtLine(int sourceFile, int line)
{
    if (attached_)
        attached_->breakpoints.ClearBreakpointAtLine(sourceFile, line);
}

bool IceTargetLayers::HasStatementAtLine(int sourceFile, int line)
{
    return attached_ && attached_->breakpoints.HasStatementAtLine(sourceFile, line);
}

void IceTargetLayers::SuspendBreakpoints(bool on)
{
    // A session on the Lu emulator leaves the ICE alone: a word to it would
    // take it for the session's target.
    if (attached_ && !attached_->run.luEmulatorMode)
        attached_->breakpoints.SuspendBreakpoints(on);
}

bool IceTargetLayers::IceDetect() { return attached_ && attached_->operations.Detect(); }

bool IceTargetLayers::IceInUseElsewhere() { return attached_ && attached_->link.DeviceInUseElsewhere(); }

std::string IceTargetLayers::IceLockFailure()
{
    return attached_ ? attached_->link.DeviceLockFailure() : std::string();
}

std::string IceTargetLayers::IceChipRefusal(const std::string& cpuType)
{
    return attached_ ? attached_->link.ChipRefusal(cpuType) : std::string();
}

bool IceTargetLayers::IceDownloadProgram() { return attached_ && attached_->operations.DownloadProgram(); }

bool IceTargetLayers::IceDownloadFile(const std::string& path)
{
    return attached_ && attached_->operations.DownloadFile(path);
}

void IceTargetLayers::IceRequestFullConnect()
{
    if (attached_)
        attached_->operations.RequestFullConnect();
}

void IceTargetLayers::IceSessionStarts()
{
    if (!attached_)
        return;
    // A failed read of the target state is not reported here; the access still gets the notice
    // that a run start gives it through TargetRunStarts.
    attached_->operations.ReadTargetState();
    attached_->access.IceRunStarts();
}

void IceTargetLayers::IceSetPcToCursor()
{
    if (attached_)
        attached_->operations.SetPcToLine();
}

} // namespace debugger
