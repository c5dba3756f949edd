// The symbol walks and record forms that the module writer and reader share.
#pragma once

#include "assembler/symbol_record.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace assembler {

struct AsmState;

inline constexpr uint8_t kSymbolPositionsFollow = 0x20; // each reference item carries its source position
inline constexpr uint8_t kKindRelocatableCode = 43;     // '+'
inline constexpr uint8_t kKindLinkedCode = 44;
inline constexpr uint8_t kKindRelocatableData = 45;     // '-'
inline constexpr uint8_t kKindLinkedData = 46;

// Every symbol that `keep` accepts, newest first.
std::vector<SymbolRecord*> CollectSymbols(AsmState& state, const std::function<bool(const SymbolRecord&)>& keep);

bool IsLabelKind(uint8_t kind);
bool IsDataVariableKind(uint8_t kind);      // the RAM variables of section 13
bool IsProgramRegisterKind(uint8_t kind);   // the register and bit names of section 15

} // namespace assembler
