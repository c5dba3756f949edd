/*
 * Handles a statement that begins with a procedure's name, which is either a call or the
 * procedure's ENDP, and an ENDP standing alone. ProcedureStatement looks at the token after the
 * name and passes control to EndProcedure or CallProcedure; a null symbol asks for the check at
 * the end of an assembly. A call matches its arguments with the formal parameters, informs the
 * hooks and records the caller. The number in `state.procedures.current` ties the parts together:
 * ProcedurePrecheck wants it 0, calls take the caller from it, and ENDP clears it.
 */
#include "assembler/asm_state.h"
#include "assembler/block_engine.h"
#include "assembler/diagnostics.h"
#include "assembler/keyword_record.h"
#include "assembler/procedures.h"
#include "assembler/segments.h"
#include "assembler/statements.h"
#include "assembler/token_scanner.h"

#include <algorithm>

namespace assembler {

namespace {

// Compares the keyword's handler and not its text, so the keyword table decides which spelling
// counts.
bool IsEndpKeyword(const AsmState& state)
{
    const ScannerState& scanner = state.syntax.scanner;
    return scanner.lookupResult == kLookupKeyword && scanner.currentKeyword
           && scanner.currentKeyword->handler == EndpDirective;
}

// Numbers start at 1, hence the minus one; null means that no procedure is open.
ProcedureRecord* CurrentProcedure(AsmState& state)
{
    const uint32_t current = state.procedures.current;
    return current ? &state.procedures.procedures[current - 1] : nullptr;
}

// Skips one argument's tokens up to the ',' or ')' that ends it.
void SkipArgument(AsmState& state)
{
    // Counts open parentheses so that a nested comma does not end the argument: "x + (1, 2)" is
    // one argument. At the end of the line it stops without a report, which ReadArguments then
    // makes.
    int depth = 0;
    while (!state.token.IsEndOfLine()) {
        if (depth == 0 && (IsPunctuation(state.token, ',') || IsPunctuation(state.token, ')')))
            return;
        if (IsPunctuation(state.token, '('))
            ++depth;
        else if (IsPunctuation(state.token, ')'))
            --depth;
        NextToken(state);
    }
}

// Starts with '(' as the current token and, when the arguments match, ends on the closing ')'. A
// null `procedure` is treated as one without parameters.
void ReadArguments(AsmState& state, const ProcedureRecord* procedure, std::vector<CallArgument>& byReference)
{
    static const std::vector<FormalParameter> kNone;
    const std::vector<FormalParameter>& parameters = procedure ? procedure->parameters : kNone;
    const ProcedureHooks& hooks = state.procedures.hooks;
    NextToken(state);
    size_t index = 0;
    // With no parameters, "()" skips the loop. With parameters, the ')' is read as an empty first
    // argument, so "()" passes if that parameter and the rest have defaults.
    if (!(parameters.empty() && IsPunctuation(state.token, ')'))) {
        for (;;) {
            // Refuses an argument too many: "(1, 2)" for one parameter fails here at index 1.
            if (index >= parameters.size())
                return ThrowAsmError(state, Param_Match);
            const FormalParameter& parameter = parameters[index];
            // Filled before the argument's tokens are skipped, so it keeps the position where the
            // argument starts.
            CallArgument argument{static_cast<uint32_t>(index), state.currentPosition.Packed(),
                                  state.code.programCounter, false};
            if (IsPunctuation(state.token, ',') || IsPunctuation(state.token, ')')) {
                if (!parameter.hasDefault)
                    return ThrowAsmError(state, Param_Match);
                argument.useDefault = true;
            } else {
                SkipArgument(state);
            }
            if (hooks.passArgument)
                hooks.passArgument(state, parameter, argument);
            if (parameter.mode == kByReference || parameter.mode == kByReferenceDefaultMemoryName)
                byReference.push_back(argument);
            ++index;
            if (IsPunctuation(state.token, ')'))
                break;
            // Reached when the line ends inside the list, as in "(1".
            if (!IsPunctuation(state.token, ','))
                return ThrowAsmError(state, Param_Match);
            NextToken(state);
        }
    }
    // Parameters beyond the last argument need a default; passArgument is not called for them.
    for (; index < parameters.size(); ++index)
        if (!parameters[index].hasDefault)
            return ThrowAsmError(state, Param_Match);
}

// The callee remembers who called it and how deeply nested the call was.
void RecordCaller(AsmState& state, ProcedureRecord& callee)
{
    const uint32_t current = state.procedures.current;
    const auto depth = static_cast<uint16_t>(state.blocks.depth);
    // Calls from inside a procedure share one node per caller, which keeps the greatest depth.
    // Calls from outside, where `current` is 0, are not merged: each adds a node.
    if (current) {
        auto node = std::find_if(callee.callers.begin(), callee.callers.end(),
                                 [current](const CallerNode& n) { return n.caller == current; });
        if (node != callee.callers.end()) {
            node->depth = std::max(node->depth, depth);
            return;
        }
    }
    callee.callers.insert(callee.callers.begin(), CallerNode{static_cast<uint16_t>(current), depth});
    // Repeated calls have returned above, so `calledCount` counts the different procedures this
    // one calls, not its calls.
    if (ProcedureRecord* caller = CurrentProcedure(state))
        ++caller->calledCount;
}

void CallProcedure(AsmState& state, SymbolRecord& symbol)
{
    if (!InCodeSegment(state))
        return SegmentOnlyMessage(state, kSegmentCode);
    if (!IsPunctuation(state.token, '('))
        return ThrowAsmError(state, Syntax_Error);
    // Set before the arguments are read, so a call with unmatched arguments still marks the
    // procedure as used.
    symbol.flags |= kProcedureUsed;
    ProcedureRecord* procedure = FindProcedure(state, symbol);
    // Zero means no call so far; later calls leave the first position in place.
    if (procedure && procedure->firstCall == 0)
        procedure->firstCall = state.currentPosition.Packed();
    std::vector<CallArgument> byReference;
    ReadArguments(state, procedure, byReference);
    if (procedure) {
        if (state.procedures.hooks.call)
            state.procedures.hooks.call(state, *procedure, byReference);
        RecordCaller(state, *procedure);
    }
    NextToken(state);
}

// Needs an open procedure, because the record is dereferenced below; both callers test for one
// first.
void EndProcedure(AsmState& state)
{
    if (!InCodeSegment(state))
        return SegmentOnlyMessage(state, kSegmentCode);
    int& statementState = state.segments.statementState;
    // State 1 moves to 3 and runs the end hook; state 2 goes back to 1 with a report and no hook;
    // other values stay as they are.
    if (statementState == 1) {
        statementState = 3;
        if (state.procedures.hooks.end)
            state.procedures.hooks.end(state);
    } else if (statementState == 2) {
        statementState = 1;
        ReportError(state, LOG_CHKCMD);
    }
    ProcedureRecord& procedure = *CurrentProcedure(state);
    // `end` is the last address inside the procedure: a counter of 0x40 gives 0x3F.
    procedure.end = state.code.programCounter - 1;
    procedure.localNeed = static_cast<uint32_t>(state.blocks.maxDepth);
    state.procedures.current = 0;
    NextToken(state);
    CloseBlocks(state);
}

} // namespace

// Reports the first condition that fails, and closes the blocks only when all three hold.
bool ProcedurePrecheck(AsmState& state)
{
    if (state.chip.chipDefined == 0) {
        ThrowAsmError(state, After_Chip);
        return false;
    }
    if (!InCodeSegment(state)) {
        SegmentOnlyMessage(state, kSegmentCode);
        return false;
    }
    if (state.procedures.current) {
        RaiseAsmError(state, Proc_Exist);
        return false;
    }
    CloseBlocks(state);
    return true;
}

void EndpDirective(AsmState& state, SymbolRecord*)
{
    // Outside a procedure ENDP ends the sources, as .ENDP does.
    if (!state.procedures.current)
        return EndAssemblyAfterStatement(state);
    EndProcedure(state);
}

void ProcedureStatement(AsmState& state, SymbolRecord* procedure)
{
    // A build already stopped returns before anything is touched, so the open procedure stays
    // recorded and unreported.
    if (!procedure) {
        if (state.diag.stopBuild)
            return;
        CloseBlocks(state);
        if (ProcedureRecord* open = CurrentProcedure(state)) {
            state.procedures.current = 0;
            const char* name = state.syntax.symbols.At(open->symbol)->Name();
            ReportAsmErrorF(state, kReportAsError | kReportSavePosition | kReportClearOk, Endp_Loss, {name});
        }
        return;
    }
    NextToken(state);
    if (IsEndpKeyword(state)) {
        // ENDP must follow the name of the procedure that is open; another name is refused, and so
        // is ENDP after a name when none is open.
        const ProcedureRecord* open = CurrentProcedure(state);
        if (!open || state.syntax.symbols.At(open->symbol) != procedure)
            return ThrowAsmError(state, Endp_Match);
        return EndProcedure(state);
    }
    RefuseExternDefinition(state, *procedure);
    CallProcedure(state, *procedure);
}

} // namespace assembler
