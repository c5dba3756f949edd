/*
 * Splits on the upper half of the mode: 1 hands the label's name and address to the watch
 * callback, anything else resolves the label to a code record and shows its line.
 */
#include "asm_view/symbol_location.h"

#include "assembler/asm_state.h"
#include "assembler/symbol_services.h"

namespace shell {

bool ShowSymbolLocation(const assembler::AsmState& state, uint32_t mode, std::string_view text,
                        const SourceContext& context, const SetWatchItemFunction& setWatchItem)
{
    if (mode >> 16 == 1) {
        if (setWatchItem)
            setWatchItem(mode & 0xFFFF, text, assembler::EvalSymbolAddress(state, text));
        // True even without a callback to store through.
        return true;
    }
    const std::optional<assembler::SymbolWithOffset> symbol = assembler::ResolveSymbolWithOffset(state, text);
    if (!symbol)
        return false;
    // A copy, because the line is lowered below and the build's own record must keep its value.
    assembler::CodeRecord record = *CodeRecordAt(state.memory, symbol->record->value + symbol->offset);
    if (record.line == 0 || record.line == assembler::kNoLine || record.line == assembler::kLineRemovedByEdit)
        return false;
    // The code's line; a label on a line of its own stands on the line above.
    if (record.line > 1)
        --record.line;
    return ShowSourceLine(record, context);
}

} // namespace shell
