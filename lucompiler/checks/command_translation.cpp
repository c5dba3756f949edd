// CCompiler::TranslatePathCommands: every command group (tokens that a
// bracket or brace spans, joined again by '/') through the generator's
// command translator; a command whose code follows from its text alone
// takes the code of the first command of that text.
#include "checks/command_block_tracker.h"
#include "checks/command_blocks.h"
#include "checks/command_groups.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "records/code_memo.h"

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
    const int count = static_cast<int>(commands_.size());
    CommandBlocks blocks(*this, count);
    CodeMemo memo;
    StartApproach();
    const auto enter = [&](int i) {
        tracker.Track(i);
        ApproachCommand(i);
        state.inOutputStates = blocks.InOutputState(i);
    };
    const auto blockEnd = [&](int i) { return blocks.BlockEnd(i); };
    // The memo keeps only groups of one command.
    const auto ownGroup = [&](std::string_view text) { return memo.Find(text) != 0; };
    const auto encode = [&](int i, int line, std::string_view group) {
        if (!encoder)
            return;
        EncodeRemembering(
            memo, commands_, i, group, [&](std::string& code) { return encoder->EncodeCommand(line, group, code); },
            [&](std::string_view code) { return encoder->CodeFollowsFromText(code); },
            [&] { return GetErrorCount(); });
    };
    const auto unbalanced = [&](int line, bool braceOpen) {
        ReportError(line, braceOpen ? "error LU0061: '{' and '}' are not matched."
                                    : "error LU0060: '[' and ']' are not matched.");
    };
    WalkCommandGroups(commands_, CommandGroupWalk{enter, blockEnd, ownGroup, encode, unbalanced});
    state.inOutputStates = false;
}

} // namespace lubrik
