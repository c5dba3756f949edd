#include "project_build_steps.h"

#include "assembler/asm_state.h"
#include "assembler/linker.h"
#include "assembler/module_files.h"

namespace shell {

void WireProjectBuildSteps(assembler::AsmState& state, const ProjectLists& project)
{
    assembler::BuildLayerSteps& steps = state.build.steps;
    if (!steps.link) {
        steps.link = [&project](assembler::AsmState& s, const std::filesystem::path&) {
            const std::vector<std::filesystem::path> sources(project.link.begin(), project.link.end());
            // The link sets its chip up from the first module's own header,
            // at every build: the project's chip may have changed since.
            s.link.linkChipName.clear();
            if (!sources.empty())
                if (const auto header = assembler::ReadObjHeader(s, assembler::ModuleFilePath(sources.front())))
                    s.link.linkChipName = header->chipName;
            assembler::LinkModules(s, sources, s.statements.chipSetup);
        };
    }
}

} // namespace shell
