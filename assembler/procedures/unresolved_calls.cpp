// A call statement of an external procedure emits no code and leaves no
// reference: when only such statements use a name that nothing defines,
// its first call statement is the use that A0114 names, as the first
// reference is for a CALL.
#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/procedures.h"

#include <string>
#include <utility>
#include <vector>

namespace assembler {

namespace {

struct CalledName {
    std::string name;
    uint32_t firstCall = 0; // packed position
};

// The external procedures of the build that a call statement uses: those
// the modules declared, in a link; those the source declared, otherwise.
std::vector<CalledName> CalledExternals(AsmState& state)
{
    std::vector<CalledName> called;
    if (state.link.linkMode) {
        for (const ProcedureDeclaration& declaration : state.link.procedureDeclarations)
            if (declaration.firstCall != 0)
                called.push_back({declaration.name, declaration.firstCall});
        return called;
    }
    for (const ProcedureRecord& procedure : state.procedures.procedures) {
        const SymbolRecord& symbol = *state.syntax.symbols.At(procedure.symbol);
        if (symbol.kind == kKindExternProcedure && procedure.firstCall != 0)
            called.push_back({std::string(symbol.Name()), procedure.firstCall});
    }
    return called;
}

// True when a record of the name is placed, or its use was reported already.
bool PlacedOrReported(AsmState& state, std::string_view name)
{
    SymbolTable& symbols = state.syntax.symbols;
    for (uint32_t offset : symbols.Named(name)) {
        const SymbolRecord& symbol = *symbols.At(offset);
        if (symbol.Has(kSymbolUndefinedReported))
            return true;
        if (symbol.kind != kKindInvisible && !symbol.IsUndefined() && !symbol.Has(kSymbolDeclaredOnly))
            return true;
    }
    return false;
}

} // namespace

void ReportUnresolvedCalls(AsmState& state)
{
    if (state.link.moduleBuild)
        return; // a module's external names wait for the link
    for (const CalledName& called : CalledExternals(state)) {
        if (PlacedOrReported(state, called.name))
            continue;
        state.diag.savedPosition.SetPacked(called.firstCall);
        state.diag.savedContext = 0;
        ReportAsmErrorF(state, kReportAsError | kReportClearOk, Unresolved, {called.name});
    }
}

} // namespace assembler
