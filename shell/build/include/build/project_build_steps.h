// The two build steps a project build needs from the assembler: writing a
// module file after a module assembly, and the link over the LINK list.
#pragma once

#include "project/project_lists.h"

namespace assembler {
struct AsmState;
}

namespace shell {

// Installs each step the assembler's own wiring left unset; `project` must
// outlive the state's builds.
void WireProjectBuildSteps(assembler::AsmState& state, const ProjectLists& project);

} // namespace shell
