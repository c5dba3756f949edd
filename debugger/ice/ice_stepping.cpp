// Stepping on the ICE: one instruction; a source line into, over and out of
// calls; one Lu script command. Run thread; the stop flag is looked at
// between the instructions of a line, so Break ends a long step.
#include "ice/ice_operations.h"

#include "lu_debug_info/lu_debug_info.h"
#include "platform/message_box.h"

#include <thread>

namespace debugger {
namespace {

// Moves the target in steps of growing size: one instruction, one .ASM line, then one Lu command
// built from those. The public step calls choose the Lu or the .ASM form by run_.luSourceActive.
// Each decision rests on state_.pcCopy: the code word there tells whether to step once, step twice
// or run to a temporary breakpoint, and the record there tells whether the line has been left. The
// copy must therefore be refreshed after the target moves and before it is used again. A failed
// link exchange generally ends the step with false.
constexpr uint8_t kStepHaltRunStep = 0xB0; // halt, run enable, step mode
constexpr uint8_t kStepRunStep = 0x30;     // the halt released: one instruction runs
constexpr uint32_t kLuStepLookAhead = 14;  // .ASM lines after a step target

constexpr const char* kStepForbiddenCaption = "VARLO45K";
constexpr const char* kStepForbiddenText =
    "Single step is forbidden at this time, please execute free run(F5).\n"
    "If you want to stop when this Lu command finishes, you can set BreakPoint\n"
    "before the next Lu command and execute free run(F5).";

// A call takes two words, so callers put the temporary breakpoint at the call's address plus 2: a
// call at 0x100 is stepped over by running to 0x102.
bool IsTwoWordCall(uint16_t word)
{
    return word == 0x0010 || word == 0x0020 || word == 0x0030;
}

// Stepped as two instructions.
bool IsDoubleStep(uint16_t word)
{
    // The shift drops the low four bits, so the sixteen words 0x0310 to 0x031F match.
    return (word >> 4) == 0x031;
}

bool IsReturn(uint16_t word)
{
    return word == 0x0050 || word == 0x0060 || word == 0x0070;
}

} // namespace

void IceOperations::Pause() const
{
    std::this_thread::sleep_for(stepPause_);
}

assembler::CodeRecord IceOperations::TakePosition()
{
    const assembler::CodeRecord record = program_.RecordAt(state_.pcCopy);
    program_.SetCurrentPosition(record);
    return record;
}

// When the read fails, TakePc is not reached and this method leaves the old position standing.
bool IceOperations::ReadPcCopy()
{
    uint32_t pc = 0;
    if (!link_.ReadPc(&pc))
        return false;
    TakePc(pc);
    return true;
}

// Without refresh the host copies, pcCopy among them, still describe the target before the step;
// the caller has to read them itself, as AsmStepOut does. With refresh the result also depends on
// ReadTargetState.
bool IceOperations::StepInstruction(bool refresh)
{
    program_.TargetRunStarts();
    // Four pauses surround the register writes and the mode change, so a step lasts at least four
    // times stepPause_.
    Pause();
    link_.WriteRegister(ICE_REG_RUN_CONTROL, kStepHaltRunStep, 1);
    Pause();
    link_.WriteRegister(ICE_REG_RUN_CONTROL, kStepRunStep, 1);
    Pause();
    if (!link_.SetStepMode(false))
        return false;
    Pause();
    // The target has now run, so the next connect need not rebuild the register table or check the
    // identity.
    state_.fullConnect = false;
    return !refresh || ReadTargetState();
}

// Step into and step over call each other for every instruction of a line;
// here they are one loop, sending the same frames in the same order.
bool IceOperations::AsmStepInto()
{
    if (!ConnectionCheck())
        return false;
    // A line of another file (a module or include file) is another place,
    // whatever its number.
    const assembler::CodeRecord start = program_.RecordAt(state_.pcCopy);
    // The first instruction is stepped whatever it is, so a call at the start of the line is
    // entered; calls met later in the line are run over by the loop.
    if (!StepInstruction(true))
        return false;
    TakePosition();
    while (program_.RecordAt(state_.pcCopy).SamePlaceAs(start) && !run_.stopFlag) {
        const std::optional<bool> reset = link_.ResetSeen();
        if (!reset)
            return false;
        // After a reset the old starting place means nothing, so the target is connected anew and
        // the step ends there.
        if (*reset) {
            Connect();
            break;
        }
        const std::optional<bool> event = link_.EventFlagSet();
        if (!event)
            return false;
        // A turn that finds the event flag set only clears it; the instruction at the program
        // counter waits for the next turn.
        if (*event) {
            if (!link_.SetEventFlag(false))
                return false;
        } else {
            // Step over; its step into of a plain instruction is this loop's next turn.
            if (!ConnectionCheck())
                return false;
            const uint16_t word = program_.CodeWord(state_.pcCopy);
            if (IsTwoWordCall(word)) {
                if (!RunWithTemporaryBreak(state_.pcCopy + 2))
                    return false;
            } else if (IsDoubleStep(word)) {
                if (!StepInstruction(true) || !StepInstruction(true))
                    return false;
            } else if (!ConnectionCheck() || !StepInstruction(true)) {
                return false;
            }
        }
        TakePosition();
    }
    return true;
}

bool IceOperations::AsmStepOver()
{
    if (!ConnectionCheck())
        return false;
    // The word is examined before anything moves, because AsmStepInto would enter a call standing
    // first on the line.
    const uint16_t word = program_.CodeWord(state_.pcCopy);
    if (IsTwoWordCall(word))
        return RunWithTemporaryBreak(state_.pcCopy + 2);
    if (IsDoubleStep(word))
        return StepInstruction(true) && StepInstruction(true);
    return AsmStepInto();
}

// Ends at the first return executed, or after a call over which a
// breakpoint stands two words after the new program counter.
bool IceOperations::AsmStepOut()
{
    if (!ConnectionCheck())
        return false;
    while (!run_.stopFlag) {
        if (!ReadPcCopy())
            return false;
        // Fetched before the step, since afterwards the program counter has moved and the return
        // could no longer be recognised.
        const uint16_t word = program_.CodeWord(state_.pcCopy);
        if (IsTwoWordCall(word)) {
            if (!RunWithTemporaryBreak(state_.pcCopy + 2) || !ReadPcCopy())
                return false;
            if (HasBreakpointAt(state_.pcCopy + 2))
                break;
            continue;
        }
        if (!StepInstruction(false))
            return false;
        if (IsReturn(word))
            break;
    }
    // The steps above skipped the refresh, so the whole target state is read once here, also when
    // the stop flag ended the loop.
    return ReadTargetState() && ReadPcCopy();
}

bool IceOperations::StepForbidden()
{
    const LuDebugInfo* lu = program_.LuInfo();
    LuLineEntry position;
    // Standing on a line with a Lu source clears the user halt, so a later step is not refused
    // because of it. Elsewhere a step is refused only while that halt is still recorded.
    if (lu && lu->SourceOfAsmLine(program_.RecordAt(state_.pcCopy).line, position)) {
        state_.haltedByUser = false;
        return false;
    }
    if (!state_.haltedByUser)
        return false;
    platform::ShowMessage(kStepForbiddenText, kStepForbiddenCaption, platform::kMsgOk);
    return true;
}

bool IceOperations::IsScanKeyJump(uint32_t address)
{
    // The two words are joined by OR, so any bit beyond the address in either one prevents a
    // match. With the default 0x1A1, the words 0x0100 and 0x00A1 match, while 0x0300 and 0x00A1
    // give 0x3A1 and do not.
    return (program_.CodeWord(address) | program_.CodeWord(address + 1)) == state_.keyScanAddress;
}

bool IceOperations::LuStepOver()
{
    if (StepForbidden() || !ConnectionCheck())
        return false;
    const LuDebugInfo* lu = program_.LuInfo();
    if (!lu)
        return AsmStepOver();
    uint32_t pc = state_.pcCopy;
    assembler::CodeRecord record = program_.RecordAt(pc);
    LuLineEntry start;
    lu->SourceOfAsmLine(record.line, start);
    const bool inlineStart = start.endColumn == 0;
    // From a step target the code runs straight to the next mapped line instead of stepping there,
    // and repeats while the Lu line and start column stay the same.
    while (!run_.stopFlag && lu->IsStepTarget(record.line)) {
        int32_t next = -1;
        for (uint32_t k = 1; k <= kLuStepLookAhead && next < 0; ++k) {
            LuLineEntry ahead;
            if (lu->SourceOfAsmLine(record.line + k, ahead))
                next = program_.FindLine(record.file, record.line + k);
        }
        if (next < 0)
            return true;
        if (!RunWithTemporaryBreak(static_cast<uint32_t>(next)))
            return false;
        pc = state_.pcCopy;
        record = program_.RecordAt(pc);
        LuLineEntry reached;
        if (lu->SourceOfAsmLine(record.line, reached) &&
            (reached.luLine != start.luLine || reached.startColumn != start.startColumn))
            return true;
    }
    while (!run_.stopFlag) {
        // Stepping gives way to a free run at the key scan jump.
        if (IsScanKeyJump(pc))
            return Run(true);
        if (!AsmStepOver())
            return false;
        pc = state_.pcCopy;
        record = program_.RecordAt(pc);
        LuLineEntry reached;
        if (!lu->SourceOfAsmLine(record.line, reached) || reached.asmLine == 0)
            continue;
        // An inline start ends at another Lu line or at an entry with a nonzero end column. Any
        // other start passes over entries whose end column is 0 and ends at a new line or start
        // column.
        if (inlineStart) {
            if (reached.endColumn != 0 || reached.luLine != start.luLine)
                break;
        } else if (reached.endColumn != 0 &&
                   (reached.luLine != start.luLine || reached.startColumn != start.startColumn)) {
            break;
        }
    }
    TakePc(pc);
    return true;
}

bool IceOperations::LuStepInto()
{
    if (StepForbidden() || !ConnectionCheck() || !ReadPcCopy())
        return false;
    const LuDebugInfo* lu = program_.LuInfo();
    if (!lu || !lu->IsStepIntoEntry(program_.RecordAt(state_.pcCopy).line)) {
        LuStepOver();
        return true;
    }
    // At least one instruction is stepped before the test, and stepping goes on until the program
    // counter reaches a line that maps to a nonzero Lu line.
    do {
        if (!StepInstruction(true))
            return false;
    } while (!run_.stopFlag && lu->LuLineOfInlineAsm(program_.RecordAt(state_.pcCopy).line) == 0);
    return true;
}

bool IceOperations::LuStepOut()
{
    return !StepForbidden() && ConnectionCheck() && AsmStepOut();
}

void IceOperations::StepInto()
{
    run_.luSourceActive ? LuStepInto() : AsmStepInto();
}

void IceOperations::StepOver()
{
    run_.luSourceActive ? LuStepOver() : AsmStepOver();
}

void IceOperations::StepOut()
{
    run_.luSourceActive ? LuStepOut() : AsmStepOut();
}

} // namespace debugger
