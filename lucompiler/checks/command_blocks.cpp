/*
 * Finds the end of a command's block by asking five record lists in turn, and keeps it with the
 * last command it is valid for. The cursors only move forward, so command numbers must never
 * decrease.
 */
#include "checks/command_blocks.h"

#include "compiler/compiler.h"

#include <limits>

namespace lubrik {

CommandBlocks::CommandBlocks(CCompiler& compiler, int commandCount)
    : paths_(compiler.GetPathList()), outputStates_(compiler.GetOutputStateList()),
      macroStates_(compiler.GetMacroStateList()), waveMarks_(compiler.GetWaveMarkList()),
      sdFiles_(compiler.GetSdFileList()), commandCount_(commandCount)
{
}

void CommandBlocks::LookUpBlockEnd(int command)
{
    // Holding can only lower this bound, so it starts at the maximum. Before a path that starts at
    // 10 it drops to at most 9.
    sameUntil_ = std::numeric_limits<int>::max();
    blockEnd_ = [&] {
        if (const CPath* path = paths_.Holding(command, sameUntil_))
            return path->last;
        if (const COutputState* output = outputStates_.Holding(command, sameUntil_))
            return output->last;
        if (const CMacroState* macro = macroStates_.Holding(command, sameUntil_))
            return macro->last;
        if (const CEventEntry* mark = waveMarks_.Holding(command, sameUntil_))
            return mark->last;
        if (const COutputState* archive = sdFiles_.Holding(command, sameUntil_))
            return archive->last;
        return commandCount_;
    }();
}

} // namespace lubrik
