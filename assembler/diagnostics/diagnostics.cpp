/*
 * Turns error-table entries and ready texts into lines of the .ERR log and messages of the Build
 * pane, and decides how far each report reaches. The usual path saves a position, posts the text
 * at it, clears assemblyOk, then for the harsher reports marks the build as stopped and leaves the
 * statement by throwing StatementUnwind. The position is shared state in state.diag, so it must be
 * set before PostErrorText runs, and EndStatement must come last. Reports made by index first ask
 * whether .CATCH armed that entry; reports made from text have no index and skip this check.
 */
#include "assembler/diagnostics.h"

#include "assembler/asm_state.h"
#include "assembler/input_frame.h"
#include "assembler/message_log.h"

#include <string>

namespace assembler {

namespace {

const char* KindWord(MessageKind kind)
{
    switch (kind) {
    case kError: return "error";
    case kWarning: return "warning";
    case kNote: return "message";
    }
    return "undef";
}

void SaveCurrentPosition(AsmState& state)
{
    state.diag.savedPosition = state.currentPosition;
    state.diag.savedContext = state.input.contextWord;
}

// Swallows the report when .CATCH armed this entry; the catch is used up.
bool Caught(AsmState& state, int index)
{
    if (state.diag.caughtIndex != index)
        return false;
    state.diag.caughtIndex = kNoCatch;
    return true;
}

// A warning or note with a position: into the .ERR log and the Build pane.
void PostPositioned(AsmState& state, const CodeRecord& position, std::string_view text, MessageKind kind)
{
    // The log line is written before the message cap is asked, so a warning the pane turns away
    // still reaches the log. The log gets FileNameOnly of the path, the pane the path itself, as
    // in "a.asm(12) : warning : text".
    std::string_view path = state.sourceFiles.Path(position.file);
    AppendErrorLog(state, FormatText("%s(%d) : %s : %s\n",
                                     {FileNameOnly(path), position.line, KindWord(kind), text}));
    PostAsmMessage(state, path, position.line, text, kind);
}

// The entry's text and, from the override file, its second line as a note.
void PrintEntryText(AsmState& state, int index, std::string_view text)
{
    const bool posted = PostErrorText(state, text);
    std::string_view second = state.errors.SecondLine(index);
    if (!second.empty()) {
        // Notes pass the cap: the line of an error it turned away stays out too.
        if (posted)
            PostAsmMessage(state, {}, 0, second, kNote);
        AppendErrorLog(state, std::string(second) + "\n");
    }
}

void ClearOk(AsmState& state) { state.code.assemblyOk = false; }

std::string EntryFormatted(AsmState& state, int index, std::initializer_list<FormatArg> args)
{
    return FormatText(state.errors.Text(index), args);
}

// "see declaration of "%s"" at a declaration, when it has a line.
void SeeDeclaration(AsmState& state, uint32_t line, uint16_t file, std::string_view name)
{
    // The declaration replaces the saved position, so this must follow the main error. It goes out
    // through PostErrorText and therefore counts as an error and spends one place of the cap.
    if (line == 0)
        return;
    CodeRecord declaration;
    declaration.line = line;
    declaration.file = file;
    state.diag.savedPosition = declaration;
    state.diag.savedContext = 0;
    PostErrorText(state, EntryFormatted(state, Param_See_Declar, {name}));
}

} // namespace

// Hands out a reference, so callers change the depth in place. A negative value makes EndStatement
// mark the build fatal and return instead of throwing.
int& RecoveryDepth(AsmState& state) { return state.diag.recoveryDepth; }

// Sets the stop flags but does not unwind: the caller goes on until it returns or calls
// EndStatement.
void MarkFatal(AsmState& state)
{
    state.diag.postAssembly = nullptr;
    state.diag.stopFile = true;
    state.diag.stopBuild = true;
    ClearOk(state);
}

// Posts at the saved position and answers whether the cap let the message through. A refusal at a
// real position also marks the build fatal; one without a position only returns false.
bool PostErrorText(AsmState& state, std::string_view text)
{
    state.diag.errorInStatement = true;
    const CodeRecord& position = state.diag.savedPosition;
    if (position.line == 0 && position.file == 0) {
        AppendErrorLog(state, FormatText("error : %s\n", {text}));
        return PostAsmMessage(state, {}, 0, text, kError);
    }
    std::string_view path = state.sourceFiles.Path(position.file);
    AppendErrorLog(state, FormatText("%s(%d) : error : %s\n", {FileNameOnly(path), position.line, text}));
    if (PostAsmMessage(state, path, position.line, text, kError))
        return true;
    MarkFatal(state); // a file full of errors ends after the last posted one
    return false;
}

// Leaves the token at the line end or input end it met and reads one character beyond it, so the
// next statement starts on fresh input. Calling it with the token already at the line end would
// swallow the following line, hence the IsEndOfLine checks in the callers.
void SkipRestOfLine(AsmState& state)
{
    int c = state.input.currentChar;
    while (c != kEndOfLineChar && c != kEndOfInputChar)
        c = ReadChar(state);
    state.token.SetEndOfLine(c);
    ReadChar(state);
}

void EndStatement(AsmState& state, int code)
{
    // This path returns normally, so code after a call to EndStatement can still run when the
    // depth is negative.
    if (state.diag.recoveryDepth < 0) {
        MarkFatal(state); // no statement to end: stop instead
        return;
    }
    if (!state.token.IsEndOfLine()) {
        // The expression wrapper wins over macro skipping, and a skipper that is not set falls
        // through to the next choice, ending with the plain skip to the line end.
        if (state.diag.inExpressionWrapper && state.diag.skipOneToken)
            state.diag.skipOneToken();
        else if (state.diag.macroSkipMode && state.diag.skipMacroLine)
            state.diag.skipMacroLine();
        else
            SkipRestOfLine(state);
    }
    // Has to run before the throw, which leaves this function for good.
    PayForErrorInBody(state);
    throw StatementUnwind{code};
}

void EndStatementAtLineEnd(AsmState& state, int code)
{
    // Each wrapper puts its own flag back as the end passes it.
    state.diag.inExpressionWrapper = false;
    // With the flag cleared, EndStatement cannot choose skipOneToken, so the macro skipper or
    // SkipRestOfLine consumes the remainder.
    EndStatement(state, code);
}

void EndWholeStatementWithText(AsmState& state, std::string_view text)
{
    ReportErrorTextNoUnwind(state, text);
    EndStatementAtLineEnd(state, kWholeStatementUnwind);
}

// Prints at whatever position was saved last and leaves assemblyOk alone; callers save the
// position before and set the flags after.
void PrintAsmError(AsmState& state, int index)
{
    if (Caught(state, index))
        return;
    PrintEntryText(state, index, state.errors.Text(index));
}

void ReportErrorKeepPos(AsmState& state, int index)
{
    PrintAsmError(state, index);
    // Runs for a caught entry too: the catch hides the text, not the failed result.
    ClearOk(state);
}

void ReportError(AsmState& state, int index)
{
    SaveCurrentPosition(state);
    ReportErrorKeepPos(state, index);
}

void ReportErrorAtPos(AsmState& state, int index, const CodeRecord& position)
{
    state.diag.savedPosition = position;
    // The context word of the current input does not belong to a position passed in, so it is
    // reset rather than left from an earlier report.
    state.diag.savedContext = 0;
    ReportErrorKeepPos(state, index);
}

// Returns to the caller instead of throwing, with the token at the end of the line.
void ReportErrorSkipLine(AsmState& state, int index)
{
    ReportError(state, index);
    if (!state.token.IsEndOfLine())
        SkipRestOfLine(state);
}

// The unwind carries the entry's index as its code, while ThrowError below prints the same way but
// carries Error_Return.
void ThrowAsmError(AsmState& state, int index)
{
    ReportError(state, index);
    EndStatement(state, index);
}

// Needs no step of its own, since EndStatement skips nothing when the token is already at the line
// end.
void ThrowAsmErrorKeepEol(AsmState& state, int index) { ThrowAsmError(state, index); }

void ThrowError(AsmState& state, int index)
{
    ReportError(state, index);
    EndStatement(state, Error_Return);
}

// A caught entry loses only its text here; the build is stopped all the same.
void ReportFatalNoUnwind(AsmState& state, int index)
{
    SaveCurrentPosition(state);
    PrintAsmError(state, index);
    MarkFatal(state);
}

void RaiseAsmError(AsmState& state, int index)
{
    ReportFatalNoUnwind(state, index);
    EndStatement(state, index);
}

// Each flag switches on one step, and the order is fixed because the last one may throw. A caught
// entry returns before any flag is looked at, so even kReportEndStatement has no effect and the
// caller carries on.
void ReportAsmErrorF(AsmState& state, unsigned flags, int index, std::initializer_list<FormatArg> args)
{
    if (Caught(state, index))
        return;
    if (flags & kReportSavePosition)
        SaveCurrentPosition(state);
    std::string text = EntryFormatted(state, index, args);
    if (flags & kReportAsError)
        PostErrorText(state, text);
    else
        PostPositioned(state, state.diag.savedPosition, text, kWarning);
    if (flags & kReportClearOk)
        ClearOk(state);
    if (flags & kReportFatal)
        MarkFatal(state);
    if (flags & kReportEndStatement)
        EndStatement(state, index);
}

void ReportErrorWithValue(AsmState& state, int index, long long value)
{
    // The catch covers the text alone; the result is still cleared and the statement still ended.
    if (!Caught(state, index)) {
        SaveCurrentPosition(state);
        PostErrorText(state, EntryFormatted(state, index, {value}));
    }
    ClearOk(state);
    EndStatement(state, index);
}

void ReportSeeDeclarationAt(AsmState& state, uint32_t packedPosition, std::string_view name)
{
    CodeRecord declaration;
    declaration.SetPacked(packedPosition);
    SeeDeclaration(state, declaration.line, declaration.file, name);
}

void ReportErrorWithDeclaration(AsmState& state, int index, uint32_t line, uint16_t file,
                                std::string_view name, std::initializer_list<FormatArg> args)
{
    if (!Caught(state, index)) {
        SaveCurrentPosition(state);
        // The error goes first because SeeDeclaration moves the saved position to the declaration.
        PostErrorText(state, EntryFormatted(state, index, args));
        SeeDeclaration(state, line, file, name);
    }
    ClearOk(state);
    EndStatement(state, index);
}

void ReportSymbolError(AsmState& state, int index, std::string_view name, uint32_t packedDefinition)
{
    CodeRecord definition;
    definition.SetPacked(packedDefinition);
    // The name serves twice: as the argument of the entry's text and in the "see declaration"
    // line.
    ReportErrorWithDeclaration(state, index, definition.line, definition.file, name, {name});
}

// Puts the error itself at the definition, without a "see declaration" line, and returns to the
// caller where ReportSymbolError ends the statement.
void ReportSymbolErrorAtDefinition(AsmState& state, int index, std::string_view name,
                                   uint32_t packedDefinition)
{
    if (Caught(state, index))
        return ClearOk(state);
    ReportErrorTextAt(state, EntryFormatted(state, index, {name}), packedDefinition);
}

void ReportErrorTextAt(AsmState& state, std::string_view text, uint32_t packedPosition)
{
    state.diag.savedPosition.SetPacked(packedPosition);
    state.diag.savedContext = 0;
    PostErrorText(state, text);
    ClearOk(state);
}

// Works from the current position and leaves the saved one, assemblyOk and errorInStatement
// untouched. The entry's text is posted without formatting.
void ReportWarning(AsmState& state, int index)
{
    if (!Caught(state, index))
        PostPositioned(state, state.currentPosition, state.errors.Text(index), kWarning);
}

void ReportErrorTextNoUnwind(AsmState& state, std::string_view text)
{
    SaveCurrentPosition(state);
    PostErrorText(state, text);
    ClearOk(state);
}

void ReportErrorTextUnwind(AsmState& state, std::string_view text)
{
    ReportErrorTextNoUnwind(state, text);
    EndStatement(state, Error_Return);
}

void ReportFatalText(AsmState& state, std::string_view text)
{
    SaveCurrentPosition(state);
    PostErrorText(state, text);
    MarkFatal(state);
    EndStatement(state, Error_Return);
}

// With a negative depth the saved position is cleared, so no file and line from an earlier report
// is shown. Does not unwind.
void ReportAsmErrorText(AsmState& state, std::string_view text)
{
    if (state.diag.recoveryDepth >= 0)
        SaveCurrentPosition(state);
    else
        state.diag.savedPosition.Clear();
    PostErrorText(state, text);
    MarkFatal(state);
}

void ReportNoteAtPos(AsmState& state, std::string_view text)
{
    PostPositioned(state, state.currentPosition, text, kNote);
}

void UnwindAsmStatement(AsmState& state) { EndStatement(state, Error_Return); }

// One entry can be armed at a time: a second call replaces the first.
void ArmCatch(AsmState& state, int index)
{
    state.diag.caughtIndex = index;
    state.diag.catchPosition = state.currentPosition;
}

void EchoText(AsmState& state, std::string_view text)
{
    // The pane shows the bare text, while the log line below also carries file, line and the word
    // "message".
    PostAsmMessage(state, {}, 0, text, kNote);
    const CodeRecord& position = state.currentPosition;
    AppendErrorLog(state, FormatText("%s(%d) : %s : %s\n",
                                     {FileNameOnly(state.sourceFiles.Path(position.file)), position.line,
                                      KindWord(kNote), text}));
}

void ReportUserError(AsmState& state, std::string_view text)
{
    ReportErrorTextNoUnwind(state, text.empty() ? std::string_view("Error Here") : text);
}

// Leaves postAssembly and assemblyOk as they are, unlike MarkFatal, unless a negative depth makes
// EndStatement call it.
void EndAssemblyAfterStatement(AsmState& state)
{
    state.diag.stopFile = true;
    state.diag.stopBuild = true;
    UnwindAsmStatement(state);
}

} // namespace assembler
