// CCompiler::TranslatePathCommands: every command group (tokens that a
// bracket or brace spans, joined again by '/') through the generator's
// command translator.
#include "checks/command_block_tracker.h"
#include "checks/command_blocks.h"
#include "checks/command_groups.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"

namespace lubrik {

CommandEncoder* CCompiler::ActiveCommandEncoder() const
{
    if (commandEncoder_)
        return commandEncoder_;
    return dynamic_cast<CommandEncoder*>(generator_.get());
}

void CCompiler::TranslatePathCommands()
{
    CommandEncoder* encoder = ActiveCommandEncoder();
    CommandState& state = Context().command;
    CommandBlockTracker tracker(outputStates_, paths_, waveMarks_);
    CommandBlocks blocks(*this);
    const int count = static_cast<int>(commands_.size());
    WalkCommandGroups(commands_, {
        .enter =
            [&](int i) {
                tracker.Track(i);
                state.inOutputStates = blocks.InOutputState(i);
            },
        .blockEnd = [&](int i) { return blocks.BlockEnd(i, count); },
        .encode =
            [&](int i, int line, std::string_view group) {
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
