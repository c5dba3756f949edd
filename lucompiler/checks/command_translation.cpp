// CCompiler::TranslatePathCommands: every command group (tokens that a
// bracket or brace spans, joined again by '/') through the generator's
// command translator.
#include "checks/command_block_tracker.h"
#include "checks/command_groups.h"
#include "checks/command_ranges.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"

namespace lubrik {

CommandEncoder* CCompiler::ActiveCommandEncoder() const
{
    if (commandEncoder_)
        return commandEncoder_;
    return dynamic_cast<CommandEncoder*>(generator_.get());
}

// The last command of the block that holds command i: a bracket left open
// is reported there, so that it never swallows the commands of a later block.
int CCompiler::BlockEndOf(int i, int commandCount) const
{
    if (const CPath* path = FindRecordHolding(paths_, i))
        return path->last;
    if (const COutputState* output = FindRecordHolding(outputStates_, i))
        return output->last;
    if (const CMacroState* macro = FindRecordHolding(macroStates_, i))
        return macro->last;
    if (const CEventEntry* mark = FindRecordHolding(waveMarks_, i))
        return mark->last;
    if (const COutputState* archive = FindRecordHolding(sdFiles_, i))
        return archive->last;
    return commandCount;
}

void CCompiler::TranslatePathCommands()
{
    CommandEncoder* encoder = ActiveCommandEncoder();
    CommandState& state = Context().command;
    CommandBlockTracker tracker(outputStates_, paths_, waveMarks_);
    const int count = static_cast<int>(commands_.size());
    WalkCommandGroups(commands_, {
        .enter =
            [&](int i) {
                tracker.Track(i);
                state.inOutputStates = FindRecordHolding(outputStates_, i) != nullptr;
            },
        .blockEnd = [&](int i) { return BlockEndOf(i, count); },
        .encode =
            [&](int i, int line, const std::string& group) {
                std::string code;
                if (encoder && encoder->EncodeCommand(line, group, code) != 0)
                    commands_.SetCode(i - 1, code);
            },
        .unbalanced =
            [&](int line, bool braceOpen) {
                ReportError(line, braceOpen ? "error LU0061: '{' and '}' are not matched."
                                            : "error LU0060: '[' and ']' are not matched.");
            },
    });
    state.inOutputStates = false;
}

} // namespace lubrik
