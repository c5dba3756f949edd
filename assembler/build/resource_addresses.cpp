#include "assembler/build_driver.h"

#include "assembler/asm_state.h"
#include "assembler/symbol_definitions.h"

namespace assembler {

void DefineResourceAddress(AsmState& state, size_t index, uint32_t address)
{
    // A module keeps its play operands for its module file: the link patches
    // them where it places the voices of the whole project.
    if (index >= state.chip.resources.size() || state.link.moduleBuild)
        return;
    ProgramResource& resource = state.chip.resources[index];
    ResolveReferenceList(state, resource.references, kKindConstant, address);
    resource.references = 0;
}

} // namespace assembler
