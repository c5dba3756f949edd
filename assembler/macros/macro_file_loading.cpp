// Macro files of the shell's Lu projects: a restricted assembly that only
// takes INCLUDE, MACRO definitions and equates into the macro table.
#include "macro_operations.h"

#include "assembler/diagnostics.h"
#include "assembler/directives.h"
#include "assembler/macro_layer.h"
#include "assembler/operators.h"
#include "assembler/statements.h"
#include "assembler/statement_state.h"
#include "assembler/token_scanner.h"

#include <string_view>

namespace assembler {

namespace {

// Reads a macro file by running the ordinary file assembly with a narrower statement handler.
// LoadMacroFile installs MacroFileStatementHook and its keyword table, assembles the file, then
// puts the former handler back and closes leftover frames. For each statement the hook runs a
// directive, defines an equate or hands a label to the keyword behind it. The definitions land in
// the same assembler state that the caller goes on using.
constexpr int kMacroFileTableId = 53;

// Searches the general table on each call and passes over entries without a handler; if none is
// found, the statement ends with Syntax_Error.
void IncludeFromAllCpu(AsmState& state, SymbolRecord* label)
{
    // The INCLUDE of the general table, so that both stay one directive.
    if (const KeywordRecord* head = KeywordTableById(kAllCpuTableId))
        for (const KeywordRecord* record = head + 1; record->kind != kKeywordTableHead; ++record)
            if (std::string_view(record->name) == "INCLUDE" && record->handler)
                return record->handler(state, label);
    EndStatementWith(state, Syntax_Error);
}

KeywordRecord gMacroFileTable[] = {
    KeywordRecord::Head(kMacroFileTableId, "LUMACRO"),
    KeywordRecord::Entry(kKeywordDirective, "INCLUDE", 1, IncludeFromAllCpu),
    KeywordRecord::Entry(kKeywordAfterLabel, "MACRO", 0, MacroDirective),
    KeywordRecord::End(),
};

bool IsAssignment(const AsmToken& token)
{
    return token.tokenClass == kTokenOperator && OperatorIdOf(token.value) == kOpAssign;
}

void RequireStatementEnd(AsmState& state)
{
    if (!state.token.IsEndOfLine())
        EndStatementWith(state, Detrop_Char);
}

} // namespace

void MacroFileStatementHook(AsmState& state)
{
    ScannerState& scanner = state.syntax.scanner;
    scanner.fieldKind = kFieldDirectiveAll;
    ScanToken(state);
    // A reference, so the checks after a handler or NextToken see the token that is current by
    // then.
    const AsmToken& token = state.token;
    if (token.IsEndOfLine()) {
        // The end of the input ends the run through stopBuild, which LoadMacroFile clears so that
        // the caller's build is not stopped by it.
        if (token.value == kEndOfInput)
            state.diag.stopBuild = true;
        return;
    }
    const KeywordRecord* keyword = scanner.currentKeyword;
    if (token.tokenClass == kKeywordDirective && keyword && keyword->handler) {
        keyword->handler(state, nullptr);
        if (!token.IsEndOfLine())
            StopBuildWith(state, INI_Error);
        return;
    }
    SymbolRecord* symbol = scanner.currentSymbol;
    if (!symbol || keyword)
        EndStatementWith(state, Syntax_Error);
    // Saved before NextToken scans on, since this result belongs to the name just read.
    const bool createdNow = scanner.lookupResult == kLookupEntered;
    NextToken(state);
    if (IsAssignment(token)) {
        DefineEquate(state, *symbol, true);
        return RequireStatementEnd(state);
    }
    keyword = scanner.currentKeyword;
    if ((token.tokenClass == kKeywordAfterLabel || token.tokenClass == kKeywordData) && keyword && keyword->handler) {
        keyword->handler(state, symbol);
        return RequireStatementEnd(state);
    }
    // A name entered by this failed statement is removed again; a symbol that existed before
    // stays.
    if (createdNow)
        state.syntax.symbols.Unlink(*symbol);
    ThrowAsmErrorKeepEol(state, Unknow_Command);
}

KeywordRecord* MacroFileKeywordTable() { return gMacroFileTable; }

bool LoadMacroFile(AsmState& state, const std::filesystem::path& path)
{
    InputState& in = state.input;
    const size_t framesBefore = in.frames.size();
    const StatementHandler handler = state.statements.handler;
    state.statements.handler = MacroFileStatementHook;
    RegisterKeywordTable(state, gMacroFileTable);
    const int filesBefore = state.sourceFiles.Count();
    AssembleFile(state, path);
    state.statements.handler = handler;
    // Frames that the run left open are ended down to the caller's depth, so its own input
    // continues where it was.
    while (in.frames.size() > framesBefore)
        EndFrame(state);
    // Success needs both a newly registered source file and no stopFile; a file that could not be
    // opened adds nothing to the count if it was never registered.
    const bool read = state.sourceFiles.Count() > filesBefore && !state.diag.stopFile;
    state.diag.stopBuild = false;
    return read;
}

} // namespace assembler
