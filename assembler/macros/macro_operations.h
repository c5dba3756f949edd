// The operations and directive handlers of the macro layer's parts, as the
// directive table and the parts call each other (private to the layer).
#pragma once

#include "macro_layer_state.h"

#include <string>
#include <vector>

namespace assembler {

// Definitions and expansion.
std::vector<MacroParameter> ParseMacroParams(AsmState& state);
// From the first character of the line after the opening line through the
// matching ENDM line; the body ends with 0 0.
std::string CollectMacroBody(AsmState& state, const std::vector<MacroParameter>& params);
// Flags: bit 0 EXPAND, bit 1 a redefinition of `symbol` from its own expansion.
void DefineMacro(AsmState& state, SymbolRecord& symbol, unsigned flags);
void DefineMacroStatement(AsmState& state, SymbolRecord& symbol, bool expandForm);
void MacroDirective(AsmState& state, SymbolRecord* label);
void ExpandDirective(AsmState& state, SymbolRecord* label);
void PurgeDirective(AsmState& state, SymbolRecord* label);

// Blocks and LOCAL labels.
void RepeatDirective(AsmState& state, SymbolRecord* label);
void ForDirective(AsmState& state, SymbolRecord* label);
void ForcDirective(AsmState& state, SymbolRecord* label);
void ExitmDirective(AsmState& state, SymbolRecord* label);
void LocalDirective(AsmState& state, SymbolRecord* label);
// Releases the LOCAL labels that `frame` declared.
void ReleaseLocals(AsmState& state, const InputFrame& frame);

// Text macros.
void TextequDirective(AsmState& state, SymbolRecord* label);
void CatstrDirective(AsmState& state, SymbolRecord* label);
void SubstrDirective(AsmState& state, SymbolRecord* label);
void SizestrDirective(AsmState& state, SymbolRecord* label);
void InstrDirective(AsmState& state, SymbolRecord* label);
// A text macro or text function at the head of a statement.
void TextMacroStatement(AsmState& state);

// Anonymous labels.
void AnonymousLabelDirective(AsmState& state, SymbolRecord* label);
bool AnonymousLabelOperand(AsmState& state, AsmToken& operand);
// The scanner's hook for a word that is no keyword: "@@.name" and the like,
// read as one word by the old syntax, become the keyword and the name.
bool SplitAnonymousLabelWord(AsmState& state, std::string_view word);
// The end of a source file's frame: waiting "@F" references and named labels.
void CloseAnonymousLabels(AsmState& state, const InputFrame& frame);

// Conditional assembly and forced errors.
enum class ConditionTest { Always, Expression, Blank, Defined, Identical, IdenticalNoCase };
// Reads the test's operands through the end of the statement.
bool EvaluateCondition(AsmState& state, ConditionTest test);
// IF and kin: the block opens with the test's answer (inverted by `negate`).
void OpenConditional(AsmState& state, ConditionTest test, bool negate);
void ElseIfConditional(AsmState& state, ConditionTest test, bool negate);
void ElseDirective(AsmState& state, SymbolRecord* label);
void EndifDirective(AsmState& state, SymbolRecord* label);
// .ERR and kin: `errorIndex` is reported when the test's answer is `reportWhen`.
void ForcedError(AsmState& state, ConditionTest test, bool reportWhen, int errorIndex);
// Skips a line's rest in the skipper's way: a block comment may span lines.
void SkipSkippedLine(AsmState& state);

// ORG, .ALIGN and the listing switches.
void OrgDirective(AsmState& state, SymbolRecord* label);
void AlignDirective(AsmState& state, SymbolRecord* label);

// Reporting shapes for the readers: a report that stops the build, one that
// ends the statement, and one that only reports.
void StopBuildWith(AsmState& state, int index);
void EndStatementWith(AsmState& state, int index);
void ReportOnly(AsmState& state, int index);

} // namespace assembler
