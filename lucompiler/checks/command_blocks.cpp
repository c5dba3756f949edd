#include "checks/command_blocks.h"

#include "compiler/compiler.h"

namespace lubrik {

CommandBlocks::CommandBlocks(CCompiler& compiler)
    : paths_(compiler.GetPathList()), outputStates_(compiler.GetOutputStateList()),
      macroStates_(compiler.GetMacroStateList()), waveMarks_(compiler.GetWaveMarkList()),
      sdFiles_(compiler.GetSdFileList())
{
}

int CommandBlocks::BlockEnd(int command, int commandCount)
{
    if (const CPath* path = paths_.Holding(command))
        return path->last;
    if (const COutputState* output = outputStates_.Holding(command))
        return output->last;
    if (const CMacroState* macro = macroStates_.Holding(command))
        return macro->last;
    if (const CEventEntry* mark = waveMarks_.Holding(command))
        return mark->last;
    if (const COutputState* archive = sdFiles_.Holding(command))
        return archive->last;
    return commandCount;
}

} // namespace lubrik
