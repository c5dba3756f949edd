/*
 * Keeps the stack of nested assembler blocks. PushBlock parks the enclosing block's kind on the
 * kind stack and, on the word stack, the lists and words that the new kind will reuse. PopBlock
 * takes them back in exactly the reverse order, so a change to one needs the mirrored change in
 * the other. The innermost block's data thus sits directly in the engine state. Closes can also be
 * deferred in pendingCloses, which ClosePendingBlocks works off before the nesting is examined.
 */
#include "assembler/asm_state.h"
#include "assembler/block_engine.h"
#include "assembler/code_image.h"
#include "assembler/diagnostics.h"

namespace assembler {

namespace {

// A list header travels on the word stack as two words.
void SaveList(AsmState& state, EngineList& list)
{
    EngineList& words = state.blocks.wordStack;
    // First goes in the low half and last in the high half: first 5 and last 9 give 0x00090005.
    PushListValue(state, words, list.first | static_cast<uint32_t>(list.last) << 16);
    PushListValue(state, words, list.count);
    // Emptied without freeing: the nodes now belong to the saved header, and ClearList here would
    // destroy the enclosing block's list.
    list = EngineList{};
}

void RestoreList(AsmState& state, EngineList& list)
{
    // Nodes the inner block left on the list go back to the pool before the header is overwritten,
    // or they could no longer be reached.
    ClearList(state, list);
    EngineList& words = state.blocks.wordStack;
    list.count = static_cast<uint16_t>(PopListValue(state, words));
    const uint32_t ends = PopListValue(state, words);
    list.first = static_cast<uint16_t>(ends);
    list.last = static_cast<uint16_t>(ends >> 16);
}

void SaveWord(AsmState& state, uint32_t& word, uint32_t fresh)
{
    PushListValue(state, state.blocks.wordStack, word);
    word = fresh;
}

void RestoreWord(AsmState& state, uint32_t& word) { word = PopListValue(state, state.blocks.wordStack); }

int UnclosedMessage(int kind)
{
    switch (kind) {
    case kIfBlock: return LOSS_ENDIF;
    case kSwitchBlock: return LOSS_ENDS;
    case kRepeatBlock: return LOSS_UNTIL;
    case kWhileBlock: return LOSS_ENDW;
    // Routine and plain IF blocks have no message, so CloseBlocks pops them silently.
    default: return -1;
    }
}

void EmitJumpWord(AsmState& state, uint16_t word)
{
    state.currentPosition.mark = kMarkStatementStart;
    EmitCodeWord(state, word);
}

} // namespace

void ResetBlockEngine(AsmState& state)
{
    // Clearing the pool frees every list, the open blocks and the call tree at once.
    state.blocks = BlockEngineState{};
    // The reset wipes the hooks too, so emitJump is put back here and other hooks must be set
    // after this call.
    state.blocks.hooks.emitJump = EmitJumpWord;
}

void PushBlock(AsmState& state, int kind)
{
    BlockEngineState& engine = state.blocks;
    BlockWords& words = engine.words;
    // The stack receives the enclosing kind, so its count equals the number of open blocks, while
    // the innermost kind is found in currentKind.
    PushListValue(state, engine.kindStack, static_cast<uint32_t>(engine.currentKind));
    const uint32_t pc = state.code.programCounter;
    switch (kind) {
    case kRoutineBlock: {
        uint32_t depth = static_cast<uint32_t>(engine.routineDepth);
        uint32_t maxDepth = static_cast<uint32_t>(engine.maxDepth);
        SaveWord(state, depth, 0);
        SaveWord(state, maxDepth, 0);
        // Taken before depth goes up, so the routine itself counts as level 1: opened at depth 0
        // it gets a maxDepth of 1, and an IF inside raises that to 2.
        engine.routineDepth = engine.depth;
        engine.maxDepth = 0;
        break;
    }
    case kIfBlock:
    case kPlainIfBlock:
        for (EngineList& list : engine.branches)
            SaveList(state, list);
        break;
    case kSwitchBlock:
        SaveList(state, engine.caseValues);
        SaveList(state, engine.exits);
        // DefaultStatement and CaseStatement compare against these start values to tell that no
        // default or case has been recorded yet.
        SaveWord(state, words.defaultPlace, 0xFFFFFFF0);
        SaveWord(state, words.caseMin, 0x80000000);
        SaveWord(state, words.caseMax, 0x80000000);
        break;
    case kRepeatBlock:
    case kWhileBlock:
        SaveList(state, engine.exits);
        SaveList(state, engine.continues);
        SaveWord(state, words.loopHead, pc);
        SaveWord(state, words.exitPlace, 0xFFFFFFFF);
        break;
    default: break;
    }
    SaveWord(state, words.start, pc);
    engine.currentKind = kind;
    ++engine.depth;
    if (engine.depth - engine.routineDepth > engine.maxDepth && engine.routineDepth >= 0)
        engine.maxDepth = engine.depth - engine.routineDepth;
}

void PopBlock(AsmState& state)
{
    BlockEngineState& engine = state.blocks;
    if (engine.kindStack.count == 0)
        return;
    BlockWords& words = engine.words;
    RestoreWord(state, words.start);
    switch (engine.currentKind) {
    case kRoutineBlock: {
        uint32_t maxDepth = 0;
        uint32_t depth = 0;
        RestoreWord(state, maxDepth);
        RestoreWord(state, depth);
        engine.maxDepth = static_cast<int>(maxDepth);
        engine.routineDepth = static_cast<int>(depth);
        break;
    }
    case kIfBlock:
    case kPlainIfBlock:
        for (auto list = engine.branches.rbegin(); list != engine.branches.rend(); ++list)
            RestoreList(state, *list);
        break;
    case kSwitchBlock:
        RestoreWord(state, words.caseMax);
        RestoreWord(state, words.caseMin);
        RestoreWord(state, words.defaultPlace);
        RestoreList(state, engine.exits);
        RestoreList(state, engine.caseValues);
        break;
    case kRepeatBlock:
    case kWhileBlock:
        RestoreWord(state, words.exitPlace);
        RestoreWord(state, words.loopHead);
        RestoreList(state, engine.continues);
        RestoreList(state, engine.exits);
        break;
    default: break;
    }
    engine.currentKind = static_cast<int>(PopListValue(state, engine.kindStack));
    --engine.depth;
}

void ClosePendingBlocks(AsmState& state)
{
    BlockEngineState& engine = state.blocks;
    for (; engine.pendingCloses > 0 && engine.kindStack.count > 0; --engine.pendingCloses)
        PopBlock(state);
    // Closes beyond the number of open blocks are dropped, not carried over to blocks opened
    // later.
    engine.pendingCloses = 0;
}

void CloseBlocks(AsmState& state)
{
    BlockEngineState& engine = state.blocks;
    for (EngineList& list : engine.branches)
        ClearList(state, list);
    ClosePendingBlocks(state);
    while (engine.kindStack.count > 0) {
        // Read before PopBlock, which replaces both with the enclosing block's values.
        const int kind = engine.currentKind;
        const uint32_t start = engine.words.start;
        PopBlock(state);
        // The routine is popped too, but blocks opened outside it stay open.
        if (kind == kRoutineBlock)
            break;
        const int message = UnclosedMessage(kind);
        if (message >= 0) {
            const CodeRecord position = GetCodeRecord(state, start);
            ReportErrorAtPos(state, message, position);
        }
    }
    engine.followUp = 0;
}

bool NoOpenBlock(AsmState& state)
{
    ClosePendingBlocks(state);
    return state.blocks.currentKind == kNoBlock || state.blocks.currentKind == kRoutineBlock;
}

} // namespace assembler
