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
    assembler::RemapSourceLines(state_, fileIndex, lineMap, flags_.running);
}

} // namespace shell
