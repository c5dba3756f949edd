/*
 * Gives the assembler a link step that links the modules of the project's LINK list.
 */
#include "project_build_steps.h"

#include "assembler/asm_state.h"
#include "assembler/linker.h"

namespace shell {

void WireProjectBuildSteps(assembler::AsmState& state, const ProjectLists& project)
{
    assembler::BuildLayerSteps& steps = state.build.steps;
    if (!steps.link) {
        // Captured by reference, so the list is read when the link runs, not when the step is
        // installed.
        steps.link = [&project](assembler::AsmState& s, const std::filesystem::path&) {
            const std::vector<std::filesystem::path> sources(project.link.begin(), project.link.end());
            assembler::LinkModules(s, sources, s.statements.chipSetup);
        };
    }
}

} // namespace shell
