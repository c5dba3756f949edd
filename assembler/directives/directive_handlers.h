// The handlers of the ALLCPU and DIFFCPU entries (internal to the directives).
#pragma once

#include <string>

namespace assembler {

// Declarations are enough here, since the handlers take these types only by reference or pointer.
struct AsmState;
struct SymbolRecord;

// All handlers share this signature so that they fit the handler slot of a keyword table entry. A
// handler with no use for the label, such as ChipDirective, leaves the parameter unnamed.
void IncludeDirective(AsmState& state, SymbolRecord* label);
void IncludeStdDirective(AsmState& state, SymbolRecord* label);
void ReassemblyDirective(AsmState& state, SymbolRecord* label);
void EquDirective(AsmState& state, SymbolRecord* label);
void ChipDirective(AsmState& state, SymbolRecord* label);
void EchoDirective(AsmState& state, SymbolRecord* label);
void ErrorDirective(AsmState& state, SymbolRecord* label);
void CatchDirective(AsmState& state, SymbolRecord* label);
void EndProgramDirective(AsmState& state, SymbolRecord* label);
void PublicDirective(AsmState& state, SymbolRecord* label);
void NewSyntaxDirective(AsmState& state, SymbolRecord* label);
void ExternDirective(AsmState& state, SymbolRecord* label);

} // namespace assembler
