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
    const auto enter = [&](int i) {
        tracker.Track(i);
        state.inOutputStates = blocks.InOutputState(i);
    };
    const auto blockEnd = [&](int i) { return blocks.BlockEnd(i); };
    const auto encode = [&](int i, int line, std::string_view group) {
        if (!encoder)
            return;
        // A group of one command is that command's own text, which the list keeps.
        const bool ownText = group.data() == commands_[i - 1].text.data();
        const int kept = ownText ? memo.Find(group) : 0;
        if (kept != 0 && encoder->CodeFollowsFromText(commands_[kept - 1].code)) {
            commands_.ShareCode(i - 1, kept - 1);
            return;
        }
        std::string code;
        const int errorsBefore = GetErrorCount();
        if (encoder->EncodeCommand(line, group, code) == 0)
            return;
        commands_.SetCode(i - 1, code);
        if (ownText && kept == 0 && GetErrorCount() == errorsBefore && encoder->CodeFollowsFromText(code))
            memo.Keep(commands_[i - 1].text, i);
    };
    const auto unbalanced = [&](int line, bool braceOpen) {
        ReportError(line, braceOpen ? "error LU0061: '{' and '}' are not matched."
                                    : "error LU0060: '[' and ']' are not matched.");
    };
    WalkCommandGroups(commands_, CommandGroupWalk{enter, blockEnd, encode, unbalanced});
    state.inOutputStates = false;
}

} // namespace lubrik
