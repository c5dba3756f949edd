#include "assembler/debug_chip_tables.h"

#include "assembler/asm_state.h"
#include "assembler/keyword_record.h"

namespace assembler {

void ApplyDebugChipTables(AsmState& state, DebugChipSession& session)
{
    if (state.chip.chipDefined == 0)
        return;
    // A chain of table ids never repeats one; the bound keeps a broken one finite.
    int id = static_cast<int>(state.chip.chipDefined);
    for (int step = 0; step < kKeywordTableIds && id >= 0 && session.Active(); ++step) {
        const KeywordRecord* head = KeywordTableById(id);
        if (!head)
            break;
        if (head->start)
            head->start(state, session);
        id = head->nextTable;
    }
}

} // namespace assembler
