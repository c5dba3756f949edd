// Reporting an error-table entry or a text, and what follows it: the
// statement goes on, ends (unwinds to the innermost recovery point), or the
// whole assembly stops. An entry armed by .CATCH is swallowed once.
#pragma once

#include "assembler/code_record.h"
#include "assembler/error_table.h"
#include "assembler/text_format.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace assembler {

struct AsmState;

// Thrown to end a statement; caught only by RunAtRecoveryPoint.
struct StatementUnwind {
    int code;
};

// At most this many recovery points are armed at once; one more reports A0070.
inline constexpr int kRecoveryLevels = 255;

// Flags of ReportAsmErrorF.
enum ReportFlags : unsigned {
    kReportAsError = 1,     // else a warning at the saved error position
    kReportSavePosition = 2,
    kReportClearOk = 4,
    kReportEndStatement = 8,
    kReportFatal = 16,
};

void PrintAsmError(AsmState& state, int index);
void ReportError(AsmState& state, int index);
void ReportErrorKeepPos(AsmState& state, int index);
void ReportErrorAtPos(AsmState& state, int index, const CodeRecord& position);
void ReportErrorSkipLine(AsmState& state, int index);
void ThrowError(AsmState& state, int index);
void ThrowAsmError(AsmState& state, int index);
void ThrowAsmErrorKeepEol(AsmState& state, int index);
void ReportFatalNoUnwind(AsmState& state, int index);
void RaiseAsmError(AsmState& state, int index);
void ReportAsmErrorF(AsmState& state, unsigned flags, int index, std::initializer_list<FormatArg> args);
void ReportErrorWithValue(AsmState& state, int index, long long value);
// Entry formatted with `args`, then "see declaration" (entry 208) at the
// declaration when it has a line; ends the statement.
void ReportErrorWithDeclaration(AsmState& state, int index, uint32_t line, uint16_t file,
                                std::string_view name, std::initializer_list<FormatArg> args);
// Entry formatted with a symbol's name, then "see declaration" at its
// definition (a packed position); ends the statement.
void ReportSymbolError(AsmState& state, int index, std::string_view name, uint32_t packedDefinition);
void ReportSymbolErrorAtDefinition(AsmState& state, int index, std::string_view name,
                                   uint32_t packedDefinition);
void ReportWarning(AsmState& state, int index);

// False when the cap of the Build pane turned the error away.
bool PostErrorText(AsmState& state, std::string_view text);
void ReportErrorTextNoUnwind(AsmState& state, std::string_view text);
// At a packed position (a definition, once its statement is over).
void ReportErrorTextAt(AsmState& state, std::string_view text, uint32_t packedPosition);
// "see declaration of "name"" at a packed position, when it has a line.
void ReportSeeDeclarationAt(AsmState& state, uint32_t packedPosition, std::string_view name);
void ReportErrorTextUnwind(AsmState& state, std::string_view text);
void ReportFatalText(AsmState& state, std::string_view text);
void ReportAsmErrorText(AsmState& state, std::string_view text);
void ReportNoteAtPos(AsmState& state, std::string_view text);

void UnwindAsmStatement(AsmState& state);
void MarkFatal(AsmState& state);

// Ends the statement with `code`: skips the rest of the statement's input
// and unwinds; outside any recovery point it makes a fatal stop and returns.
void EndStatement(AsmState& state, int code);
// As EndStatement, but inside an expression wrapper too the rest of the
// line goes, not one token: for a construct whose error leaves the rest of
// the line unread (the wrapper gives 0 and its statement ends at the line end).
void EndStatementAtLineEnd(AsmState& state, int code);
// Reads up to the line end and leaves it as the current token.
void SkipRestOfLine(AsmState& state);
// The unwind code of an error that ends its whole statement: an expression
// wrapper passes it on instead of giving 0 and letting the statement go on.
inline constexpr int kWholeStatementUnwind = -2;
// Reports `text` at the statement and ends the statement at its line end,
// through every expression wrapper: one message, no follow-on errors.
void EndWholeStatementWithText(AsmState& state, std::string_view text);

// .CATCH: the next report of `index` is swallowed.
void ArmCatch(AsmState& state, int index);

// ECHO, ERROR and .ENDP.
void EchoText(AsmState& state, std::string_view text);
void ReportUserError(AsmState& state, std::string_view text); // empty: "Error Here"
void EndAssemblyAfterStatement(AsmState& state);

// Runs `body` at a new recovery point. Answers the unwind code when the body
// ended its statement, nothing when it ran to its end. When kRecoveryLevels
// points are armed already, A0070 is raised at the current one instead.
template <typename Body> std::optional<int> RunAtRecoveryPoint(AsmState& state, Body&& body);

// Implementation of the template.
int& RecoveryDepth(AsmState& state);

template <typename Body> std::optional<int> RunAtRecoveryPoint(AsmState& state, Body&& body)
{
    int& depth = RecoveryDepth(state);
    if (depth + 1 >= kRecoveryLevels) {
        RaiseAsmError(state, Over_Stack);
        return Over_Stack;
    }
    const int outer = depth++;
    struct Release {
        int& depth;
        int outer;
        ~Release() { depth = outer; }
    } release{depth, outer};
    try {
        body();
        return std::nullopt;
    } catch (const StatementUnwind& unwind) {
        return unwind.code;
    }
}

} // namespace assembler
