/*
 * Sorts symbol kinds into the groups by which the module writer picks the symbols for its
 * sections.
 */
#include "module_symbols.h"

namespace assembler {

bool IsLabelKind(uint8_t kind)
{
    return kind == kKindCodeLabel || kind == kKindDataAddress || kind == kKindRelocatableCode
           || kind == kKindRelocatableData;
}

bool IsDataVariableKind(uint8_t kind)
{
    return kind == kKindDataLabel || kind == kKindRamBit || kind == kKindModuleDataLabel || kind == 'd';
}

// Both ends count: 34 and 39 pass, 40 does not.
bool IsProgramRegisterKind(uint8_t kind) { return kind >= 34 && kind <= 39; }

} // namespace assembler
