#include "build/build_source_lines.h"

#include "assembler/asm_state.h"
#include "assembler/source_line_remap.h"

namespace shell {

int BuildSourceLines::FindSourceFileIndex(std::string_view path)
{
    return state_.sourceFiles.Find(path);
}

bool BuildSourceLines::HasBuildInformation()
{
    return state_.sourceFiles.Count() > 0;
}

void BuildSourceLines::RemapSourceLines(int fileIndex, std::span<const uint32_t> lineMap)
{
    // A build on its worker owns the assembler's tables; the build it makes
    // reads the saved file, and the save counts as a change for the next one.
    if (flags_.running)
        return;
    assembler::RemapSourceLines(state_, fileIndex, lineMap, false);
}

} // namespace shell
