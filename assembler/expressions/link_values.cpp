/*
 * Tells from state.link and the operand's marks whether the link will supply a value, and ends the
 * statement when its form cannot be completed.
 */
#include "link_values.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/text_format.h"

namespace assembler {

bool LinkSuppliesName(const AsmState& state, const AsmToken& token, const SymbolRecord& symbol)
{
    const LinkState& link = state.link;
    if (!link.moduleBuild)
        return false;
    // A name that is only declared waits for the link in either kind of module; other names do so
    // only in a relocatable one.
    if (symbol.Has(kSymbolDeclaredOnly))
        return true;
    return link.RelocatableModule() && (token.flags & kSymbolNotFinal) != 0;
}

bool LinkSuppliesAddresses(const AsmState& state) { return state.link.RelocatableModule(); }

void RefuseLinkValueForm(AsmState& state, std::string_view name)
{
    EndWholeStatementWithText(state, FormatText("\"%s\" : a value the link supplies takes only %s or %s+number here.",
                                                {name, name, name}));
}

} // namespace assembler
