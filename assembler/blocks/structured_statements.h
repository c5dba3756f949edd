// The structured statements on the block engine. No keyword table of this
// system carries them; a build that registers them supplies the chip's
// condition parsing and jump forms through the engine hooks.
#pragma once

#include "assembler/keyword_record.h"

namespace assembler {

void IfStatement(AsmState& state, SymbolRecord* label);
void ElseIfStatement(AsmState& state, SymbolRecord* label);
void ElseStatement(AsmState& state, SymbolRecord* label);
void EndIfStatement(AsmState& state, SymbolRecord* label);
void WhileStatement(AsmState& state, SymbolRecord* label);
void EndWhileStatement(AsmState& state, SymbolRecord* label);
void RepeatStatement(AsmState& state, SymbolRecord* label);
void UntilStatement(AsmState& state, SymbolRecord* label);
void UntilDzStatement(AsmState& state, SymbolRecord* label);
void UntilIzStatement(AsmState& state, SymbolRecord* label);
void SwitchStatement(AsmState& state, SymbolRecord* label);
void CaseStatement(AsmState& state, SymbolRecord* label);
void DefaultStatement(AsmState& state, SymbolRecord* label);
void EndSwitchStatement(AsmState& state, SymbolRecord* label);
void BreakStatement(AsmState& state, SymbolRecord* label);
void ContinueStatement(AsmState& state, SymbolRecord* label);

} // namespace assembler
