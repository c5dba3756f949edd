// Conditional blocks: one state word per open block on the input stack,
// and the skipper that reads a false branch statement by statement.
#include "../macros/macro_operations.h"

#include "assembler/diagnostics.h"
#include "assembler/keyword_record.h"
#include "assembler/token_scanner.h"

namespace assembler {

namespace {

// The order carries meaning: values below kSkipNoBranchYet are blocks being assembled, values up
// to kSkipElse belong to the block that started the skipper, and higher ones were opened inside
// skipped text. 0 stays unused because TopState takes it for no open block.
enum BlockState : uint64_t {
    kAssembling = 1,
    kAssemblingElse = 2,
    kSkipNoBranchYet = 3,
    kSkipBranchTaken = 4,
    kSkipElse = 5,
    kSkippedBlock = 6,       // opened inside skipped text
    kSkippedBlockElse = 7,
    kSkippedBlockElseIf = 8,
};

// These are compared with the keyword's value; SkipStatement tests them as one range, so they must
// stay consecutive.
enum DirectiveGroup : uint32_t { kGroupOpen = 2, kGroupElseIf = 3, kGroupElse = 4, kGroupEndif = 5 };

// Peeks by popping and pushing back. A result of 0 means no block is open, and then nothing is
// pushed.
uint64_t TopState(AsmState& state)
{
    const uint64_t top = PopConditionalEntry(state);
    if (top != 0)
        PushConditionalEntry(state, top);
    return top;
}

void ReplaceTop(AsmState& state, uint64_t entry)
{
    PopConditionalEntry(state);
    PushConditionalEntry(state, entry);
}

void FlagForListing(AsmState& state)
{
    if (state.listing.wanted)
        state.listing.lineIsConditional = true;
}

// A conditional directive met in skipped text; answers false once
// assembly goes on.
bool ActInSkippedText(AsmState& state, const KeywordRecord& keyword)
{
    const uint64_t top = TopState(state);
    switch (keyword.value) {
    case kGroupOpen:
        // The condition is not evaluated, so an undefined name in skipped text raises no error;
        // the entry just pairs the block with its own ENDIF.
        PushConditionalEntry(state, kSkippedBlock);
        break;
    case kGroupElseIf:
        if (top == kSkipNoBranchYet) {
            keyword.handler(state, nullptr); // evaluates while the skipper runs
            // The handler has read its own operands and may have cleared the flag, so the line
            // must not be skipped again here.
            return Layer(state).skipping;
        }
        if (top == kSkippedBlock)
            ReplaceTop(state, kSkippedBlockElseIf);
        else if (top != kSkipBranchTaken && top != kSkippedBlockElseIf)
            StopBuildWith(state, Detrop_ELSEIF);
        break;
    case kGroupElse:
        // No branch was taken so far, so the ELSE part is assembled. Its state lets ElseDirective
        // refuse a second ELSE.
        if (top == kSkipNoBranchYet) {
            ReplaceTop(state, kAssemblingElse);
            SkipSkippedLine(state);
            return false;
        }
        if (top == kSkipBranchTaken)
            ReplaceTop(state, kSkipElse);
        else if (top == kSkippedBlock || top == kSkippedBlockElseIf)
            ReplaceTop(state, kSkippedBlockElse);
        else
            StopBuildWith(state, Detrop_ELSE);
        break;
    case kGroupEndif:
        if (top < kSkipNoBranchYet)
            StopBuildWith(state, Detrop_ENDIF);
        PopConditionalEntry(state);
        // With IF 0, IF 1, ENDIF, ENDIF the first ENDIF pops state 6 and skipping goes on; the
        // second pops state 3, the skipper's own block, and assembly resumes.
        if (top <= kSkipElse) {
            SkipSkippedLine(state);
            return false;
        }
        break;
    default:
        break;
    }
    SkipSkippedLine(state);
    return true;
}

bool IsLabelStart(const AsmToken& token)
{
    return token.tokenClass == kTokenUnresolved || token.tokenClass == kKindUndefined
           || token.tokenClass == kKeywordAnonymous;
}

// One statement of skipped text.
void SkipStatement(AsmState& state)
{
    MacroLayerState& layer = Layer(state);
    state.token.SetEndOfLine(kEndOfLineChar);
    state.syntax.scanner.fieldKind = kFieldPlain;
    ScanToken(state);
    // A label may stand before a directive. If "label: IF 1" were passed over as plain text, its
    // ENDIF would close the outer block too early.
    if (IsLabelStart(state.token) && SkipBlankChars(state) == ':') {
        NextChar(state);
        ScanToken(state);
    }
    if (state.token.IsEndOfLine()) {
        if (state.token.value == kEndOfInput) {
            // Ends the skipper's loop before the blocks still open are handed to CloseNesting.
            layer.skipping = false;
            CloseNesting(state);
        }
        return;
    }
    const KeywordRecord* keyword = state.syntax.scanner.currentKeyword;
    if (state.token.tokenClass == kKeywordDirective && keyword && keyword->value >= kGroupOpen
        && keyword->value <= kGroupEndif) {
        layer.skipping = ActInSkippedText(state, *keyword);
        return;
    }
    SkipSkippedLine(state);
}

void RunSkipper(AsmState& state)
{
    MacroLayerState& layer = Layer(state);
    // Remembered so that the loop stops once the frame it began in is gone, instead of reading on
    // in the caller's text.
    const size_t frames = state.input.frames.size();
    layer.skipping = true;
    state.diag.macroSkipMode = true;
    // A frame that ends under the skipper closes its open blocks itself.
    while (layer.skipping && !state.diag.stopBuild && state.input.frames.size() >= frames)
        RunAtRecoveryPoint(state, [&state] { SkipStatement(state); });
    // The loop can also end through stopBuild or a lost frame, with the flag still set.
    layer.skipping = false;
    state.diag.macroSkipMode = false;
    state.token.SetEndOfLine(kEndOfLineChar);
}

} // namespace

// The entry is pushed after the test, so a test that abandons the statement leaves no block
// behind. For IFE 0 the test is false and negate is true, so the branch is taken.
void OpenConditional(AsmState& state, ConditionTest test, bool negate)
{
    FlagForListing(state);
    const bool taken = EvaluateCondition(state, test) != negate;
    PushConditionalEntry(state, taken ? kAssembling : kSkipNoBranchYet);
    if (!taken)
        RunSkipper(state);
}

// Reached in two ways. From the skipper the condition is evaluated, and on false the state stays,
// so a later ELSEIF or ELSE can still be taken. From assembled text an earlier branch was taken
// already, so the operands are skipped unread.
void ElseIfConditional(AsmState& state, ConditionTest test, bool negate)
{
    FlagForListing(state);
    MacroLayerState& layer = Layer(state);
    if (layer.skipping) {
        if (EvaluateCondition(state, test) != negate) {
            ReplaceTop(state, kAssembling);
            layer.skipping = false;
        }
        return;
    }
    if (TopState(state) != kAssembling)
        StopBuildWith(state, Detrop_ELSEIF);
    ReplaceTop(state, kSkipBranchTaken);
    SkipSkippedLine(state);
    RunSkipper(state);
}

// Ends a branch that was assembled; an ELSE in skipped text is settled by ActInSkippedText without
// this handler. Requiring kAssembling refuses both a second ELSE and one outside any block.
void ElseDirective(AsmState& state, SymbolRecord*)
{
    FlagForListing(state);
    if (TopState(state) != kAssembling)
        StopBuildWith(state, Detrop_ELSE);
    ReplaceTop(state, kSkipElse);
    RequireLineEnd(state, Detrop_Char, EndStatementWith);
    RunSkipper(state);
}

// Closes a block whose current branch is being assembled; if the branch is skipped,
// ActInSkippedText pops the entry instead.
void EndifDirective(AsmState& state, SymbolRecord*)
{
    FlagForListing(state);
    const uint64_t top = TopState(state);
    if (top != kAssembling && top != kAssemblingElse)
        StopBuildWith(state, Detrop_ENDIF);
    PopConditionalEntry(state);
    RequireLineEnd(state, Detrop_Char, EndStatementWith);
}

} // namespace assembler
