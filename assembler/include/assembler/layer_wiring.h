// Connects the layers of the assembler for a program: the statements that
// the matcher, the macro layer and the procedures serve, the data
// directives, and the per-build steps of segments, procedures and macros.
#pragma once

namespace assembler {

struct AsmState;

// Once per AsmState, before the first build.
void WireAssemblerLayers(AsmState& state);

} // namespace assembler
