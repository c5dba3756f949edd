/*
 * Compares two parameter lists of one procedure and reports where they first part. The search
 * touches no state and hands back an error entry with a parameter number; the reporting function
 * turns that into an error at the later declaration, then points to the earlier one.
 */
#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/module_files.h"

#include <optional>

namespace assembler {

namespace {

struct Mismatch {
    int index = 0;            // the error-table entry
    long long parameter = 0;  // counted from 1
};

// Where the later form first differs: A0214 for another count, A0217 for
// another mode or type, A0218 for another default.
std::optional<Mismatch> FirstMismatch(const std::vector<FormalParameter>& first,
                                      const std::vector<FormalParameter>& later)
{
    // Equal counts let the loop index both lists with one `i`. The number is 0 here because no
    // single parameter is at fault.
    if (first.size() != later.size())
        return Mismatch{Param_Match, 0};
    for (size_t i = 0; i < first.size(); ++i) {
        const long long parameter = static_cast<long long>(i) + 1;
        if (first[i].mode != later[i].mode || first[i].typeCode != later[i].typeCode)
            return Mismatch{Param_TypeDiff, parameter};
        // Values count only when both sides have a default, so a leftover `defaultValue` without
        // one is ignored.
        if (first[i].hasDefault != later[i].hasDefault
            || (first[i].hasDefault && first[i].defaultValue != later[i].defaultValue))
            return Mismatch{Param_Redef_Def, parameter};
    }
    return std::nullopt;
}

} // namespace

void CompareProcedureParameters(AsmState& state, const ProcedureDeclaration& first, const ProcedureDeclaration& later)
{
    const std::optional<Mismatch> mismatch = FirstMismatch(first.parameters, later.parameters);
    if (!mismatch)
        return;
    DiagnosticState& diag = state.diag;
    // Set before the report, which is then placed at the later declaration.
    diag.savedPosition.SetPacked(later.declaration);
    diag.savedContext = 0;
    ReportAsmErrorF(state, kReportAsError | kReportClearOk, mismatch->index, {mismatch->parameter});
    ReportSeeDeclarationAt(state, first.declaration, first.name);
}

} // namespace assembler
