// The build step a project build adds to the assembler's own: the link over
// the project's LINK list.
#pragma once

#include "project/project_lists.h"

namespace assembler {
struct AsmState;
}

namespace shell {

// Installs the link step unless one is set; `project` must outlive the
// state's builds.
void WireProjectBuildSteps(assembler::AsmState& state, const ProjectLists& project);

} // namespace shell
