// HandleStatement: the first token of a statement decides who assembles it.
#include "assembler/statements.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/directives.h"
#include "assembler/operators.h"
#include "assembler/token_scanner.h"
#include "platform/no_case.h"

#include <string>

namespace assembler {

namespace {

// Field kind the scanner is left with once the head of a statement is read. HandleStatement scans
// that first token itself under kFieldDirectiveAll.
constexpr uint32_t kStatementFieldKind = 19;
constexpr uint8_t kSegmentDataKind = 1;

bool IsColon(const AsmToken& token) { return token.tokenClass == kTokenPunctuation && token.value == ':'; }
bool IsAssignment(const AsmToken& token)
{
    // The id has to be taken out of the token value by OperatorIdOf; the raw value is not
    // compared.
    return token.tokenClass == kTokenOperator && OperatorIdOf(token.value) == kOpAssign;
}

// A handler must stop with the first token it did not use in state.token. In "X EQU 3 4" that
// token is the 4, which is refused here.
void EndCheck(AsmState& state)
{
    if (!state.token.IsEndOfLine())
        ThrowAsmError(state, Detrop_Char);
}

// An empty hook counts as a syntax error, since calling an empty std::function would throw. The
// end of the line is not checked here, so a hook has to deal with it itself.
void RunHook(AsmState& state, const std::function<void(AsmState&)>& hook)
{
    if (!hook)
        ThrowAsmError(state, Syntax_Error);
    hook(state);
}

// Callers use the result without a test: a missing keyword or one without a handler is thrown as a
// syntax error.
const KeywordRecord* CurrentKeyword(AsmState& state)
{
    const KeywordRecord* keyword = state.syntax.scanner.currentKeyword;
    if (!keyword || !keyword->handler)
        ThrowAsmError(state, Syntax_Error);
    return keyword;
}

// `label` is the name standing before the keyword, or null when the keyword heads the statement.
void RunKeyword(AsmState& state, SymbolRecord* label)
{
    CurrentKeyword(state)->handler(state, label);
}


// Order check A: after an ".ELSEIF ... jmp", an ".ELSEIF ... asm_cmd" or a
// ".SWITCH", only the statements that close them may follow.
void CheckOrderOther(AsmState& state)
{
    int& order = state.statements.orderState;
    const int was = order;
    // Cleared before the report, so one misplaced statement gives one error and the statement
    // after it is judged afresh.
    order = kOrderNone;
    switch (was) {
    case kOrderAfterElseIfJump:
        return ReportErrorTextNoUnwind(state, "After .ELSEIF cc jmp label, only .ELSExx / .ENDIF can access !!!");
    case kOrderAfterElseIfCommand:
        return ReportErrorTextNoUnwind(state, "After .ELSEIF cc asm_cmd, only .ENDIF can access !!!");
    case kOrderAfterSwitch:
        return ReportErrorTextNoUnwind(state, "After .SWITCH xx, only .CASE / .DEFAULT / .ENDS can access !!!");
    default:
        return;
    }
}

// Order check B, for directives: those that the state allows pass.
void CheckOrderDirective(AsmState& state)
{
    int& order = state.statements.orderState;
    if (order == kOrderNone)
        return;
    const int was = order;
    order = kOrderNone;
    // HandleStatement has already scanned the directive, so its record is the current keyword.
    // Without one no permitted name can match.
    const KeywordRecord* keyword = state.syntax.scanner.currentKeyword;
    const std::string_view name = keyword ? keyword->name : "";
    const auto starts = [&](std::string_view prefix) {
        return platform::StartsWithNoCase(name, prefix);
    };
    switch (was) {
    case kOrderAfterElseIfJump:
        // A prefix is enough here, so .ELSE and .ELSEIF both pass; the other two states compare
        // whole names.
        if (!starts(".ELSE") && !platform::EqualsNoCase(name, ".ENDIF"))
            ReportErrorTextNoUnwind(state, "After .ELSEIF cc jmp label, only .ELSExx / .ENDIF can access !!!");
        return;
    case kOrderAfterElseIfCommand:
        if (!platform::EqualsNoCase(name, ".ENDIF"))
            ReportErrorTextNoUnwind(state, "After .ELSEIF xx THEN cc, only .ENDIF can access !!!");
        return;
    case kOrderAfterSwitch:
        if (!platform::EqualsNoCase(name, ".CASE") && !platform::EqualsNoCase(name, ".DEFAULT")
            && !platform::EqualsNoCase(name, ".ENDS"))
            ReportErrorTextNoUnwind(state, "After .SWITCH xx, only .CASE / .DEFAULT / .ENDS can access !!!");
        return;
    default:
        return;
    }
}

// "name <keyword>": a text-macro keyword, MACRO or EXPAND.
void NameWithMacroKeyword(AsmState& state)
{
    // Taken before ReadWord moves the scanner on to the keyword, as the name is what the keyword
    // will define.
    SymbolRecord* symbol = state.syntax.scanner.currentSymbol;
    if (!ReadWord(state, kWordPlain) || !symbol)
        ThrowError(state, Syntax_Error);
    const std::string word = state.syntax.scanner.word;
    const StatementHooks& hooks = state.statements.hooks;
    // The text-macro hook is asked first. MACRO and EXPAND are tried only when it gives no
    // handler, and the last argument of defineMacro is true for EXPAND.
    DirectiveHandler handler = hooks.textMacroKeyword ? hooks.textMacroKeyword(word) : nullptr;
    if (handler) {
        handler(state, symbol);
    } else if ((platform::EqualsNoCase(word, "MACRO") || platform::EqualsNoCase(word, "EXPAND")) && hooks.defineMacro) {
        hooks.defineMacro(state, *symbol, platform::EqualsNoCase(word, "EXPAND"));
    } else {
        ThrowError(state, Syntax_Error);
    }
    EndCheck(state);
}

// A new name at the head of a statement.
void NewName(AsmState& state)
{
    ScannerState& scanner = state.syntax.scanner;
    SymbolRecord* symbol = scanner.currentSymbol;
    // The lookup result and the word belong to the name just scanned, so both are kept before
    // NextToken reads on.
    const bool createdNow = scanner.lookupResult == kLookupEntered;
    const std::string name = scanner.word;
    if (name == kChecksumTestStatement) {
        // A statement of its own: the name is only a mark, never a symbol.
        state.checksum.requested = true;
        NextToken(state);
        return EndCheck(state);
    }
    NextToken(state);
    // Tested only now because the checksum mark above needs no symbol.
    if (!symbol)
        ThrowAsmError(state, Syntax_Error);
    // Must follow NextToken: the check looks at the token after the name to see whether it is
    // being defined.
    RefuseExternDefinition(state, *symbol);
    if (IsColon(state.token)) {
        DefineLabel(state, *symbol);
        // The rest of the line is the next statement.
        state.token.SetEndOfLine(kEndOfLineChar);
        return;
    }
    if (IsAssignment(state.token)) {
        DefineEquate(state, *symbol, true);
        return EndCheck(state);
    }
    const uint8_t tokenClass = state.token.tokenClass;
    // The handler receives the name as its label and has to use up its operands before EndCheck.
    if (tokenClass == kKeywordAfterLabel || tokenClass == kKeywordData) {
        RunKeyword(state, symbol);
        return EndCheck(state);
    }
    // All three conditions count. With a chip already defined, the bare name DEMO16A falls through
    // to the unknown command below, and so does "foo bar", where another token follows.
    if (createdNow && state.chip.chipDefined == 0 && state.token.IsEndOfLine()) {
        // A program may begin with the bare chip name.
        ChipStatement(state, name);
        return;
    }
    ThrowAsmErrorKeepEol(state, Unknow_Command);
}

// A label or variable name at the head that is defined already.
void ExistingSymbol(AsmState& state)
{
    SymbolRecord* symbol = state.syntax.scanner.currentSymbol;
    if (!symbol)
        ThrowAsmError(state, Syntax_Error);
    // The first branch takes names whose token class equals the kind of their symbol: these may be
    // placed only while they are merely declared. Other names go to the second branch, which
    // accepts an assignment or a keyword of value 1. The test must precede NextToken, which
    // replaces the token.
    if (state.token.tokenClass == symbol->kind) {
        if (!symbol->Has(kSymbolDeclaredOnly))
            ReportSymbolError(state, Symbol_Redef2, symbol->Name(), symbol->definition);
        NextToken(state);
        if (IsColon(state.token)) {
            DefineDeclaredLabel(state, *symbol);
            state.token.SetEndOfLine(kEndOfLineChar);
            return;
        }
        if (IsAssignment(state.token))
            ThrowAsmError(state, Symbol_Code);
        if (state.token.tokenClass != kKeywordAfterLabel)
            ThrowAsmErrorKeepEol(state, Symbol_Code);
        // The keyword's value tells which branch it belongs to: 0 is accepted here and 1 in the
        // second branch. A mismatch is thrown before the handler can touch the symbol.
        if (CurrentKeyword(state)->value != 0)
            ThrowAsmError(state, Symbol_BadType);
        RunKeyword(state, symbol);
        // DefineDeclaredLabel clears this flag for the colon form, so the keyword form must do it
        // here. If it stayed set, a second definition of the name would pass the redefinition test
        // above.
        symbol->flags &= static_cast<uint8_t>(~kSymbolDeclaredOnly);
        return EndCheck(state);
    }
    NextToken(state);
    if (IsAssignment(state.token)) {
        DefineEquate(state, *symbol, true);
    } else if (state.token.tokenClass == kKeywordAfterLabel) {
        if (CurrentKeyword(state)->value != 1)
            ThrowAsmError(state, Miss_equ);
        RunKeyword(state, symbol);
    } else {
        ThrowAsmErrorKeepEol(state, Miss_equ);
    }
    EndCheck(state);
}

// In the data segment the type name declares a variable through structureVariable, and the order
// state is left as it is. In other segments it begins a typed statement, which is subject to the
// order check.
void StructureType(AsmState& state)
{
    SymbolRecord* type = state.syntax.scanner.currentSymbol;
    const StatementHooks& hooks = state.statements.hooks;
    if (state.code.segmentKind == kSegmentDataKind) {
        if (!type || !hooks.structureVariable)
            ThrowError(state, Symbol_Redef);
        hooks.structureVariable(state, *type);
        return;
    }
    CheckOrderOther(state);
    RunHook(state, hooks.typedStatement);
}

} // namespace

// Expects state.token to be the token after the name. A declared-only name is reported only if
// that token would define it: a colon, an assignment or a keyword of the two label classes. Other
// uses pass.
void RefuseExternDefinition(AsmState& state, const SymbolRecord& symbol)
{
    const AsmToken& token = state.token;
    const bool defines = IsColon(token) || IsAssignment(token) || token.tokenClass == kKeywordAfterLabel
                         || token.tokenClass == kKeywordData;
    if (defines && symbol.Has(kSymbolDeclaredOnly))
        ReportSymbolError(state, ExtName_Redef, symbol.Name(), symbol.definition);
}

// Handles one statement per call, or just the label when a colon follows the name; the next call
// then takes up the rest of the line. Order checks run before the handler, since a handler may set
// a new order state for the statement after it.
void HandleStatement(AsmState& state)
{
    ScannerState& scanner = state.syntax.scanner;
    // The field kind must be set before the scan and changed right after it, so that only the head
    // token is looked up this way.
    scanner.fieldKind = kFieldDirectiveAll;
    ScanToken(state);
    scanner.fieldKind = kStatementFieldKind;
    state.code.instructionWord = true;

    const StatementHooks& hooks = state.statements.hooks;
    const AsmToken& token = state.token;
    switch (token.tokenClass) {
    case kTokenOperator:
        CheckOrderOther(state);
        return RunHook(state, hooks.operatorStatement);
    case kTokenPunctuation:
        if (token.value == kEndOfInput) {
            state.diag.stopBuild = true;
            return;
        }
        // A blank line does not touch the order state, so it may stand between .SWITCH and its
        // .CASE.
        if (token.value == kEndOfLineChar)
            return ShowProgressLine(state, state.currentPosition.line);
        CheckOrderOther(state);
        return RunHook(state, hooks.operatorStatement);
    case 5:
        CheckOrderOther(state);
        RunKeyword(state, nullptr);
        return EndCheck(state);
    case kKeywordDirective:
    case 9:
        CheckOrderDirective(state);
        RunKeyword(state, nullptr);
        // When the handler has pushed something back, the current token does not show where the
        // statement ended, so the end check is left out.
        if (!scanner.pushedBack)
            EndCheck(state);
        return;
    case kKeywordData:
        CheckOrderOther(state);
        RunKeyword(state, nullptr);
        return EndCheck(state);
    case kKeywordAnonymous:
        return RunKeyword(state, nullptr);
    case kKindInvisible:
        return NameWithMacroKeyword(state);
    case kKindInstructionName:
        CheckOrderOther(state);
        return RunHook(state, hooks.instruction);
    // No order check here: a pending order state stays in force for the next statement that is
    // checked.
    case kKindMacro:
    case kKindMacroFunction:
        return RunHook(state, hooks.expandMacro);
    case kKindTextMacro:
    case kKindTextFunction:
        return RunHook(state, hooks.macroLayerName);
    case 24:
    case 25:
        return EndCheck(state);
    case kKindIoRegister:
    case kKindIoBit:
    case '@':
    case 'B':
    case 'F':
    case 'P':
    case 'R':
    case 'T':
        return ExistingSymbol(state);
    case kTokenUnresolved:
        return NewName(state);
    case 47:
    case 48:
        // This hook also takes the symbol, so it cannot go through RunHook and both are tested
        // here.
        if (!hooks.procedure || !scanner.currentSymbol)
            ThrowAsmError(state, Syntax_Error);
        return hooks.procedure(state, *scanner.currentSymbol);
    case 68:
    case 89:
    case 91:
    case 98:
        return StructureType(state);
    case 87:
    case 88:
    case 90:
        CheckOrderOther(state);
        return RunHook(state, hooks.typedStatement);
    default:
        // Classes above kTokenUnresolved that have no case are reported as redefinitions. The
        // rest, such as a statement that begins with the number 12, are plain syntax errors.
        if (token.tokenClass > kTokenUnresolved)
            ThrowError(state, Symbol_Redef);
        ThrowAsmError(state, Syntax_Error);
    }
}

} // namespace assembler
