// ECHO, ERROR, .CATCH, .ENDP, PUBLIC and .NEW_SYNTAX.
#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/macro_layer.h"
#include "assembler/token_scanner.h"
#include "directive_handlers.h"

#include <algorithm>
#include <string>

namespace assembler {

namespace {

// The message text of ECHO and ERROR ('%' values expanded, a comment left
// out) without its surrounding blanks; the line end becomes the current token.
std::string ReadMessageText(AsmState& state)
{
    std::string text = ReadMessageLine(state);
    SkipRestOfLine(state);
    const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; };
    // A text of blanks alone is erased completely, which is why the loop below tests for empty
    // first.
    text.erase(text.begin(), std::ranges::find_if_not(text, blank));
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    return text;
}

} // namespace

void EchoDirective(AsmState& state, SymbolRecord*) { EchoText(state, ReadMessageText(state)); }

void ErrorDirective(AsmState& state, SymbolRecord*) { ReportUserError(state, ReadMessageText(state)); }

// Arms the catch for one named error. A catch still armed from an earlier .CATCH has not met its
// error, and that is reported first, at the earlier directive's position.
void CatchDirective(AsmState& state, SymbolRecord*)
{
    DiagnosticState& diag = state.diag;
    if (diag.caughtIndex != kNoCatch) {
        // The report is made for another position, so the current one is saved and put back for
        // the rest of this statement.
        const CodeRecord here = state.currentPosition;
        ReportErrorAtPos(state, NO_CATCH, diag.catchPosition);
        state.currentPosition = here;
    }
    // Disarmed before the operand is read: ".CATCH" without a name just ends the catch, and an
    // unknown name leaves none armed.
    ArmCatch(state, kNoCatch);
    if (ReadWord(state, kWordCatch)) {
        const int index = ErrorTable::FindByName(state.syntax.scanner.word);
        if (index < 0)
            ThrowAsmError(state, ERR_CATCH);
        diag.caughtIndex = index;
        NextToken(state);
    }
}

void EndProgramDirective(AsmState& state, SymbolRecord*) { EndAssemblyAfterStatement(state); }

// Names may be separated by blanks or commas. Each is stored as soon as it is read, so those
// before a faulty one stay in the list.
void PublicDirective(AsmState& state, SymbolRecord*)
{
    if (!ReadWord(state, kWordPublicName))
        ThrowAsmError(state, Public_Syntax);
    std::vector<PublicName>& names = state.build.publicNames;
    for (;;) {
        const std::string& name = state.syntax.scanner.word;
        if (std::ranges::any_of(names, [&](const PublicName& entry) { return entry.name == name; }))
            ThrowAsmError(state, Public_Redefined);
        names.push_back({name, state.currentPosition.Packed(), nullptr});
        if (ReadWord(state, kWordPublicName))
            continue;
        const AsmToken& token = state.token;
        if (token.IsEndOfLine())
            return;
        // A comma promises another name, so "PUBLIC a ," is an error although "PUBLIC a" is
        // complete.
        if (token.tokenClass != kTokenPunctuation || token.value != ',' || !ReadWord(state, kWordPublicName))
            ThrowAsmError(state, Detrop_Char);
    }
}

// Clearing oldSyntax also allows '$' as the program counter in constant expressions, which the
// evaluator refuses while it is set.
void NewSyntaxDirective(AsmState& state, SymbolRecord*)
{
    state.syntax.scanner.oldSyntax = false;
    NextToken(state);
}

} // namespace assembler
