/*
 * Replays the addresses that CheckKind set aside for kinds 46-61 as fixups, once the words they
 * are added into stand. The list is emptied even when the assembly has failed and nothing is
 * patched.
 */
#include "assembler/asm_state.h"
#include "assembler/field_kinds.h"
#include "assembler/symbol_definitions.h"

namespace assembler {

void ApplyDeferredPlayAddresses(AsmState& state)
{
    std::vector<DeferredPlayAddress>& deferred = state.fields.deferredPlay;
    FixupState& fixups = state.syntax.fixups;
    if (state.code.assemblyOk) {
        for (const DeferredPlayAddress& play : deferred) {
            FixupRecord record;
            record.address = play.address;
            record.kindAndListing = KindAndListing(KindOfDescriptor(play.fieldKind), play.listingIndex);
            record.line = play.line;
            record.file = play.file;
            record.ordinal = play.ordinal;
            // PatchKind takes the value and class from this shared state, not from the record, so
            // both are set before each call.
            fixups.patchValue = play.value;
            fixups.patchClass = 0;
            PatchReference(state, record);
        }
    }
    deferred.clear();
}

} // namespace assembler
