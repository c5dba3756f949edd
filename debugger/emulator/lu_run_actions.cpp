/*
 * Moves the emulator for the step, go and run-to actions and keeps sim.pc in step with it. A
 * typical action saves the item values, opens the bracket, copies pc to prevPc, runs the emulator,
 * reads the counter back and closes the bracket. The values must be saved before anything runs,
 * because LuItemValueChanged compares against them later. The set of user breakpoint addresses is
 * shared between threads and is touched under its lock.
 */
#include "emulator/lu_run_actions.h"

namespace debugger {
namespace {

// First address past the code: LuStepOut stops there and FindStatement searches no further.
constexpr int32_t kCodeAddressEnd = 0x40000;

// LuStepOut compares the word at the counter with these to tell a call, which it runs through,
// from a return, which ends it.
bool IsLuCall(uint16_t word) { return word == 0x0C80 || word == 0x0CC0; }
bool IsLuReturn(uint16_t word) { return word == 0x0F85 || word == 0x0F86; }

} // namespace

LuRunActions::LuRunActions(EngineContext& context, SimBackEnd& bracket, CodeWordReader codeWord)
    : context_(context), codeWord_(std::move(codeWord)), bracket_(bracket)
{
    // The callback captures this object, which therefore has to live as long as the bracket can
    // call it.
    bracket_.UseLuSingleStep([this] { return LuSingleStep(); });
}

void LuRunActions::Install(RunActionTable& table)
{
    table.Set(kLuStepInto, kIceColumn, [this] { LuStepInto(); });
    table.Set(kLuStepOver, kIceColumn, [this] { LuStepOver(); });
    table.Set(kLuStepOut, kIceColumn, [this] { LuStepOut(); });
    table.Set(kLuGo, kIceColumn, [this] { LuGo(); });
    // Run to cursor left the target line in the current position.
    table.SetRunToCursor(kLuRunToAddress, [this] {
        const assembler::CodeRecord target = context_.hosts.image.CurrentPosition();
        const int32_t address = context_.hosts.image.FindLine(target.file, target.line);
        if (address >= 0)
            LuRunToAddress(address);
    });
}

void LuRunActions::ReadPc() { context_.sim.pc = context_.hosts.lu.SimGetPc(); }

// On a refusal the counter is not read, so sim.pc keeps its last value.
bool LuRunActions::LuSingleStep()
{
    if (!context_.hosts.lu.SimStep(1))
        return false;
    ReadPc();
    return true;
}

void LuRunActions::SaveCurrentItemValues()
{
    LuEmulatorModules& lu = context_.hosts.lu;
    // With 300 items, indexes 0 to 255 are saved; LuItemValueChanged answers false for the rest.
    const uint32_t count = std::min<uint32_t>(lu.GetItemCount(), kSavedItemValues);
    for (uint32_t i = 0; i < count; ++i)
        lu.ReadItemValue(i, &saved_[i]);
}

void LuRunActions::TakeChangeReference()
{
    SaveCurrentItemValues();
    bracket_.SnapshotTargetValues();
    context_.sim.prevPc = context_.sim.pc.load();
}

void LuRunActions::LuStepInto()
{
    SaveCurrentItemValues();
    bracket_.SimBeginRun();
    context_.sim.prevPc = context_.sim.pc.load();
    // The answer is not looked at: the counter is read back either way, so the bracket closes on
    // the emulator's own position.
    context_.hosts.lu.SimStep(1);
    ReadPc();
    bracket_.SimEndRun();
}

// Repeats single steps until the counter's record belongs to another source place, so a line of
// three instructions that runs straight through takes three steps. At least one step is tried.
void LuRunActions::LuStepOver()
{
    SaveCurrentItemValues();
    bracket_.SimBeginRun();
    SimExecState& sim = context_.sim;
    sim.prevPc = sim.pc.load();
    ProgramImage& image = context_.hosts.image;
    const assembler::CodeRecord start = image.RecordAt(sim.pc);
    // A refused step or Break ends it too: a line that loops on itself never would.
    while (LuSingleStep() && !context_.run.stopFlag && image.RecordAt(sim.pc).SamePlaceAs(start)) {
    }
    bracket_.SimEndRun();
}

void LuRunActions::LuGo()
{
    SaveCurrentItemValues();
    ShellServices& shell = context_.hosts.shell;
    shell.SetRunState(kRunStateStopped);
    bracket_.SimBeginRun();
    context_.sim.prevPc = context_.sim.pc.load();
    context_.hosts.lu.SimRun();
    ReadPc();
    shell.SetRunState(kRunStateRunning);
    bracket_.SimEndRun();
}

// Steps on until a return instruction has been executed. A call met on the way is run through to
// the address behind it, so the return inside the called routine does not end the action. A
// refused step, a Break, the end of the code or a record with no source line ends it early.
void LuRunActions::LuStepOut()
{
    SaveCurrentItemValues();
    ShellServices& shell = context_.hosts.shell;
    shell.SetRunState(kRunStateStopped);
    bracket_.SimBeginRun();
    SimExecState& sim = context_.sim;
    for (;;) {
        // Renewed on each pass, so prevPc names the last instruction begun and not the start of
        // the action.
        sim.prevPc = sim.pc.load();
        const uint16_t word = codeWord_(sim.pc);
        if (IsLuCall(word)) {
            // A call at 100 gives the target 102.
            returnTarget_ = sim.pc + 2;
            if (!LuRunToReturnTarget())
                break;
        } else if (IsLuReturn(word)) {
            LuSingleStep();
            break;
        } else if (!LuSingleStep()) {
            break;
        }
        if (context_.run.stopFlag || sim.pc >= kCodeAddressEnd)
            break;
        if (context_.hosts.image.RecordAt(sim.pc).line == 0)
            break;
    }
    shell.SetRunState(kRunStateRunning);
    bracket_.SimEndRun();
}

// Runs until the call comes back. A counter that stands on a mark of 4 or more is first stepped
// off it; false means that this step was refused.
bool LuRunActions::LuRunToReturnTarget()
{
    LuEmulatorModules& lu = context_.hosts.lu;
    SimExecState& sim = context_.sim;
    const uint8_t mark = MarkAt(returnTarget_);
    // Marks from 4 up count as a breakpoint except 69 to 76: with 50 no temporary one is needed,
    // with 3 or 72 one is set below.
    if (mark >= 4 && !(mark >= 69 && mark <= 76)) {
        // A breakpoint stands at the target already.
        if (MarkAt(sim.pc) >= 4 && !LuSingleStep())
            return false;
        LuGo();
        ReadPc();
        return true;
    }
    lu.SimSetBreakpoint(returnTarget_);
    bool result = true;
    if (MarkAt(sim.pc) < 4) {
        LuGo();
    } else if (!LuSingleStep()) {
        result = false;
    } else if (sim.pc != returnTarget_) {
        // The target's breakpoint stays set.
        LuGo();
        return true;
    }
    // Reached after a Go from an unmarked counter, after a refused step, or when the one step
    // already landed on the target.
    lu.SimClearBreakpoint(returnTarget_);
    return result;
}

void LuRunActions::LuRunToAddress(int32_t address)
{
    LuEmulatorModules& lu = context_.hosts.lu;
    // A user's breakpoint at the same address has to survive the run, so only one that was not
    // there before is cleared.
    const bool temporary = !IsUserBreakpoint(address);
    lu.SimSetBreakpoint(address);
    LuGo();
    if (temporary)
        lu.SimClearBreakpoint(address);
}

bool LuRunActions::IsUserBreakpoint(int32_t address)
{
    // Held for the lookup alone, not while the emulator runs.
    const std::lock_guard<std::mutex> guard(userBreakpointsLock_);
    return userBreakpoints_.count(address) != 0;
}

void LuRunActions::LuSetPc(int32_t address)
{
    SaveCurrentItemValues();
    context_.sim.pc = address;
}

int32_t LuRunActions::FindStatement(int file, uint32_t line)
{
    const int32_t address = context_.hosts.image.FindLine(file, line);
    if (address < 0)
        return -1;
    // The line's first record may be an operand word: its first statement start.
    ProgramImage& image = context_.hosts.image;
    // If the line's first record at 10 is an operand word and 11 starts a statement, the answer is
    // 11. Records of other lines are passed over; an empty record or the end of the code ends the
    // search.
    for (int32_t a = address; a < kCodeAddressEnd; ++a) {
        const assembler::CodeRecord record = image.RecordAt(a);
        if (record.line == line && record.file == file && record.IsStatementStart())
            return a;
        if (record.IsEmpty())
            break;
    }
    return -1;
}

bool LuRunActions::LuSetBreakpointAtLine(int file, uint32_t line)
{
    const int32_t address = FindStatement(file, line);
    if (address < 0)
        return false;
    returnTarget_ = address;
    if (!context_.hosts.lu.SimSetBreakpoint(address))
        return false;
    // Entered after the emulator accepted it, so a refused address never counts as a user
    // breakpoint.
    const std::lock_guard<std::mutex> guard(userBreakpointsLock_);
    userBreakpoints_.insert(address);
    return true;
}

bool LuRunActions::LuClearBreakpointAtLine(int file, uint32_t line)
{
    const int32_t address = FindStatement(file, line);
    if (address < 0)
        return false;
    context_.hosts.lu.SimClearBreakpoint(address);
    const std::lock_guard<std::mutex> guard(userBreakpointsLock_);
    // Erasing an address that is not in the set does nothing.
    userBreakpoints_.erase(address);
    return true;
}

bool LuRunActions::LuReadMemory(uint32_t address, uint32_t* buffer, uint32_t count)
{
    return context_.hosts.lu.SimReadMemory(address, buffer, count);
}

void LuRunActions::LuSaveItemValues()
{
    // Zeroed first, so entries past the item count do not keep values of an earlier save.
    saved_.fill(0);
    LuEmulatorModules& lu = context_.hosts.lu;
    const uint32_t count = std::min<uint32_t>(lu.GetItemCount(), kSavedItemValues);
    for (uint32_t i = 0; i < count; ++i)
        lu.GetItemInitialValue(i, &saved_[i]);
}

bool LuRunActions::LuItemValueChanged(uint32_t index)
{
    if (index >= kSavedItemValues)
        return false;
    // Starts as the saved value, so a read that fails without writing counts as unchanged.
    uint32_t now = saved_[index];
    context_.hosts.lu.ReadItemValue(index, &now);
    return now != saved_[index];
}

} // namespace debugger
