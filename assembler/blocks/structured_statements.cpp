/*
 * Turns structured IF, loop and SWITCH statements into plain jumps. An opening statement pushes a
 * block and the closing one pops it. In between, forward jumps wait on the block's branches or
 * exits list until PlacePending writes their target, while backward jumps go straight to loopHead.
 * Conditions, counting branches and case selection come from the engine hooks. Each handler first
 * carries out pending closes, since those can change which block is innermost.
 */
#include "structured_statements.h"

#include "assembler/asm_state.h"
#include "assembler/block_engine.h"
#include "assembler/code_image.h"
#include "assembler/diagnostics.h"
#include "assembler/error_table.h"

#include <initializer_list>

namespace assembler {

namespace {

BlockEngineHooks& Hooks(AsmState& state) { return state.blocks.hooks; }

void EmitJumpTo(AsmState& state, uint32_t target)
{
    // The value hook encodes the target as a jump word; with the test chip 0x105 becomes 0xA105.
    if (Hooks(state).emitJump)
        Hooks(state).emitJump(state, static_cast<uint16_t>(Hooks(state).value(target)));
}

// A forward jump goes out as a jump to itself; its place waits on `pending`
// until the target is known.
void EmitPendingJump(AsmState& state, EngineList& pending)
{
    const uint32_t place = state.code.programCounter;
    PushListValue(state, pending, place);
    EmitJumpTo(state, place);
}

// Points every pending jump at the program counter and empties the list.
void PlacePending(AsmState& state, EngineList& pending)
{
    const uint32_t target = state.code.programCounter;
    for (uint16_t node = pending.first; node != 0; node = state.blocks.nodes[node].next) {
        const uint32_t place = state.blocks.nodes[node].value;
        // The whole word is replaced, not only its address part. Places outside the code image are
        // passed over.
        if (place < kCodeWordCount)
            GetCodeWordPtr(state, place) = static_cast<uint16_t>(Hooks(state).value(target));
    }
    ClearList(state, pending);
}

// With a known falseTarget the hook can jump there at once. With kUnknownTarget it is to add the
// place of its false jump to pendingFalse for PlacePending.
void ParseCondition(AsmState& state, uint32_t falseTarget, EngineList& pendingFalse)
{
    if (Hooks(state).parseCondition)
        Hooks(state).parseCondition(state, falseTarget, pendingFalse);
}

// The innermost open block of one of `kinds`, looking through the others
// (a BREAK inside an IF leaves the loop around it).
int InnermostOf(AsmState& state, std::initializer_list<int> kinds)
{
    const auto wanted = [&](uint32_t kind) {
        for (int k : kinds)
            if (static_cast<uint32_t>(k) == kind)
                return true;
        return false;
    };
    if (state.blocks.currentKind == kRoutineBlock)
        return kNoBlock; // a routine's blocks end at its boundary
    if (wanted(static_cast<uint32_t>(state.blocks.currentKind)))
        return state.blocks.currentKind;
    // The stack holds the enclosing kinds, innermost last. For an IF inside a WHILE, currentKind
    // is the IF and the first node read here is the WHILE.
    for (uint16_t node = state.blocks.kindStack.last; node != 0; node = state.blocks.nodes[node].previous) {
        const uint32_t kind = state.blocks.nodes[node].value;
        if (kind == kRoutineBlock)
            break; // a routine's blocks end at its boundary
        if (wanted(kind))
            return static_cast<int>(kind);
    }
    return kNoBlock;
}

// True when the current block is `kind`; otherwise the statement is refused.
bool InBlock(AsmState& state, int kind, int message)
{
    ClosePendingBlocks(state);
    // Only the innermost block counts: an ENDIF with a SWITCH still open inside the IF is refused.
    if (state.blocks.currentKind == kind)
        return true;
    ReportErrorSkipLine(state, message);
    return false;
}

// Ends the running branch of an IF and starts the next one at the PC.
void CloseBranch(AsmState& state)
{
    BlockEngineState& engine = state.blocks;
    // The jump has to come first so that the next branch starts behind it. If it goes out at
    // 0x103, the waiting false jumps are pointed at 0x104.
    EmitPendingJump(state, engine.branches[kEndBranches]);
    PlacePending(state, engine.branches[kFalseBranches]);
}

void CloseUntil(AsmState& state)
{
    // PopBlock clears the exits list when it restores the outer one, so the places must be patched
    // first.
    PlacePending(state, state.blocks.exits);
    PopBlock(state);
}

} // namespace

void IfStatement(AsmState& state, SymbolRecord*)
{
    ClosePendingBlocks(state);
    // Pushed before the condition is parsed, so that the false jump lands on this IF's own list
    // and not on that of an enclosing IF.
    PushBlock(state, kIfBlock);
    ParseCondition(state, kUnknownTarget, state.blocks.branches[kFalseBranches]);
}

void ElseIfStatement(AsmState& state, SymbolRecord*)
{
    if (!InBlock(state, kIfBlock, LOG_AELSE))
        return;
    CloseBranch(state);
    ParseCondition(state, kUnknownTarget, state.blocks.branches[kFalseBranches]);
}

void ElseStatement(AsmState& state, SymbolRecord*)
{
    if (InBlock(state, kIfBlock, LOG_AELSE))
        CloseBranch(state);
}

void EndIfStatement(AsmState& state, SymbolRecord*)
{
    if (!InBlock(state, kIfBlock, LOG_AELSE))
        return;
    // Without an ELSE the last condition's false jump is still waiting, so it goes to the end
    // along with the branch ends.
    for (EngineList& list : state.blocks.branches)
        PlacePending(state, list);
    PopBlock(state);
}

void WhileStatement(AsmState& state, SymbolRecord*)
{
    ClosePendingBlocks(state);
    // PushBlock takes loopHead from the program counter, so the condition that follows is tested
    // again on every pass. Its false jump shares the exits list with BREAK.
    PushBlock(state, kWhileBlock);
    ParseCondition(state, kUnknownTarget, state.blocks.exits);
}

void EndWhileStatement(AsmState& state, SymbolRecord*)
{
    if (!InBlock(state, kWhileBlock, LOG_AENDW))
        return;
    EmitJumpTo(state, state.blocks.words.loopHead);
    PlacePending(state, state.blocks.exits);
    PopBlock(state);
}

void RepeatStatement(AsmState& state, SymbolRecord*)
{
    ClosePendingBlocks(state);
    PushBlock(state, kRepeatBlock);
}

void UntilStatement(AsmState& state, SymbolRecord*)
{
    if (!InBlock(state, kRepeatBlock, LOG_AUNTIL))
        return;
    ParseCondition(state, state.blocks.words.loopHead, state.blocks.exits);
    CloseUntil(state);
}

namespace {

void CountedUntil(AsmState& state, int decrement)
{
    if (!InBlock(state, kRepeatBlock, LOG_AUNTIL))
        return;
    if (Hooks(state).countAndBranch)
        Hooks(state).countAndBranch(state, state.blocks.words.loopHead, decrement);
    CloseUntil(state);
}

} // namespace

void UntilDzStatement(AsmState& state, SymbolRecord*) { CountedUntil(state, 1); }
void UntilIzStatement(AsmState& state, SymbolRecord*) { CountedUntil(state, 0); }

void SwitchStatement(AsmState& state, SymbolRecord*)
{
    ClosePendingBlocks(state);
    PushBlock(state, kSwitchBlock);
    if (Hooks(state).switchOperand)
        Hooks(state).switchOperand(state);
    state.blocks.followUp = 3;
}

// The case values list holds pairs {value, place}.
void CaseStatement(AsmState& state, SymbolRecord*)
{
    if (!InBlock(state, kSwitchBlock, LOG_ASWITCH))
        return;
    int32_t value = 0;
    if (!Hooks(state).caseValue || !Hooks(state).caseValue(state, value))
        return;
    BlockEngineState& engine = state.blocks;
    const uint32_t stored = static_cast<uint32_t>(value);
    bool isValue = true;
    // isValue flips at each node so that places are not compared. Without it CASE 0x402 would be
    // refused after an earlier case recorded at place 0x402.
    for (uint16_t node = engine.caseValues.first; node != 0; node = engine.nodes[node].next, isValue = !isValue) {
        if (isValue && engine.nodes[node].value == stored) {
            ReportErrorSkipLine(state, LOG_CASE);
            return;
        }
    }
    PushListValue(state, engine.caseValues, stored);
    PushListValue(state, engine.caseValues, state.code.programCounter);
    BlockWords& words = engine.words;
    // The comparison is signed although the words are stored unsigned: after 5 and -2, caseMin
    // holds the bits of -2 and caseMax holds 5.
    if (words.caseMin == 0x80000000 || value < static_cast<int32_t>(words.caseMin))
        words.caseMin = stored;
    if (words.caseMax == 0x80000000 || value > static_cast<int32_t>(words.caseMax))
        words.caseMax = stored;
}

void DefaultStatement(AsmState& state, SymbolRecord*)
{
    if (!InBlock(state, kSwitchBlock, LOG_ASWITCH))
        return;
    if (state.blocks.words.defaultPlace != 0xFFFFFFF0) {
        ReportErrorSkipLine(state, LOG_DEFAULT);
        return;
    }
    state.blocks.words.defaultPlace = state.code.programCounter;
}

void EndSwitchStatement(AsmState& state, SymbolRecord*)
{
    if (!InBlock(state, kSwitchBlock, LOG_ASWITCH))
        return;
    // The hook needs the case list and words that PopBlock will replace, and whatever it emits
    // must be out before the exits are pointed behind it.
    if (Hooks(state).buildSelection)
        Hooks(state).buildSelection(state);
    PlacePending(state, state.blocks.exits);
    PopBlock(state);
}

void BreakStatement(AsmState& state, SymbolRecord*)
{
    ClosePendingBlocks(state);
    if (InnermostOf(state, {kSwitchBlock, kRepeatBlock, kWhileBlock}) == kNoBlock) {
        ReportErrorSkipLine(state, LOG_ABREAK);
        return;
    }
    // IF blocks do not save the exits list, so from inside an IF this is still the list of the
    // surrounding loop or SWITCH.
    EmitPendingJump(state, state.blocks.exits);
}

void ContinueStatement(AsmState& state, SymbolRecord*)
{
    ClosePendingBlocks(state);
    if (InnermostOf(state, {kRepeatBlock, kWhileBlock}) == kNoBlock) {
        ReportErrorSkipLine(state, LOG_ACONTINUE);
        return;
    }
    // SWITCH leaves loopHead alone, so this also works from a SWITCH inside a loop.
    EmitJumpTo(state, state.blocks.words.loopHead);
}

} // namespace assembler
