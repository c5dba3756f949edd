// The .DBG debug description of a build: where every command of the script
// stands in the source and on which .ASM line its code begins.
#pragma once

#include <cstdint>
#include <vector>

namespace lubrik {

class TextOutput;

// .ASM lines collected while the path code is written; they live for the
// whole library load and are emptied when the .DBG is written.
std::vector<uint32_t>& StepIntoLines();
std::vector<uint32_t>& SpecialCmdLines();

// Writes the .DBG of the current compile to the current .DBG output, its
// lines ended with CR LF already: the file stores them without a pass of its
// own over the text, which would hold up the end of the compile.
void WriteDebugInfo();

} // namespace lubrik
