#include "module_symbols.h"

#include "assembler/asm_state.h"

#include <algorithm>

namespace assembler {

std::vector<SymbolRecord*> CollectSymbols(AsmState& state, const std::function<bool(const SymbolRecord&)>& keep)
{
    const SymbolTable& symbols = state.syntax.symbols;
    std::vector<SymbolRecord*> found;
    for (unsigned bucket = 0; bucket < kHashBuckets; ++bucket)
        for (SymbolRecord* record = symbols.BucketHead(bucket); record; record = symbols.NextInBucket(*record))
            if (keep(*record))
                found.push_back(record);
    // Records are placed upward in the pool, so the highest offset is the newest.
    std::sort(found.begin(), found.end(), [](const SymbolRecord* a, const SymbolRecord* b) { return a > b; });
    return found;
}

bool IsLabelKind(uint8_t kind)
{
    return kind == kKindCodeLabel || kind == kKindDataAddress || kind == kKindRelocatableCode
           || kind == kKindRelocatableData;
}

bool IsDataVariableKind(uint8_t kind)
{
    return kind == kKindDataLabel || kind == kKindRamBit || kind == kKindModuleDataLabel || kind == 'd';
}

bool IsProgramRegisterKind(uint8_t kind) { return kind >= 34 && kind <= 39; }

} // namespace assembler
