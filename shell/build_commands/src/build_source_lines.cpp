#include "build_commands/build_source_lines.h"

#include "assembler/asm_state.h"
#include "assembler/source_line_remap.h"

namespace shell {

// While a build runs on its worker the assembler's tables are its own: a
// document opened meanwhile learns its index when the build has ended.
int BuildSourceLines::FindSourceFileIndex(std::string_view path)
{
    return flags_.running ? -1 : state_.sourceFiles.Find(path);
}

bool BuildSourceLines::HasBuildInformation()
{
    return !flags_.running && state_.sourceFiles.Count() > 0;
}

void BuildSourceLines::RemapSourceLines(int fileIndex, std::span<const uint32_t> lineMap)
{
    // The build being made reads the saved file; the save counts as a change
    // for the next one.
    if (flags_.running)
        return;
    assembler::RemapSourceLines(state_, fileIndex, lineMap, false);
}

} // namespace shell
