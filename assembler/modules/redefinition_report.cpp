/*
 * Reports a name defined twice as one message without a source position, marks the assembly as
 * failed, then points to both definitions in the order given.
 */
#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/module_files.h"
#include "assembler/text_format.h"

namespace assembler {

void ReportRedefinition(AsmState& state, int index, std::string_view what, std::string_view name,
                        uint32_t firstDefinition, uint32_t secondDefinition)
{
    const std::string& module = state.link.modulePath;
    // The values fill the text in order, and the LIB_Symbol text starts with the module, where the
    // others end with it.
    const std::string text = index == LIB_Symbol ? FormatText(state.errors.Text(index), {module, what, name})
                                                 : FormatText(state.errors.Text(index), {what, name, module});
    state.diag.savedPosition.Clear();
    state.diag.savedContext = 0;
    PostErrorText(state, text);
    state.code.assemblyOk = false;
    for (uint32_t definition : {firstDefinition, secondDefinition})
        ReportSeeDeclarationAt(state, definition, name);
}

} // namespace assembler
