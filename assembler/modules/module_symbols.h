// The symbol kinds and record marks that the module writer and reader share.
#pragma once

#include "assembler/symbol_record.h"

#include <cstdint>

namespace assembler {

inline constexpr uint8_t kSymbolPositionsFollow = 0x20; // each reference item carries its source position
inline constexpr uint8_t kKindLinkedCode = 44;
inline constexpr uint8_t kKindLinkedData = 46;

bool IsLabelKind(uint8_t kind);
bool IsDataVariableKind(uint8_t kind);      // the RAM variables of section 13
bool IsProgramRegisterKind(uint8_t kind);   // the register and bit names of section 15

} // namespace assembler
