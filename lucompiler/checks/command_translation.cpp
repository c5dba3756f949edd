// CCompiler::TranslatePathCommands: every command group (tokens that a
// bracket or brace spans, joined again by '/') through the generator's
// command translator.
#include "checks/command_block_tracker.h"
#include "checks/command_ranges.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"

#include <algorithm>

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
    int squareBalance = 0;
    int braceBalance = 0;
    std::string group;
    int blockEnd = 0;
    // Translators may append carrier commands (repeat bodies); those come
    // with their code and are not walked.
    const int count = static_cast<int>(commands_.size());
    for (int i = 1; i <= count; ++i) {
        tracker.Track(i);
        state.inOutputStates = FindRecordHolding(outputStates_, i) != nullptr;

        const std::string text = commands_[i - 1].text;
        const int line = commands_[i - 1].line;
        if (squareBalance == 0 && braceBalance == 0) {
            group = text;
            blockEnd = BlockEndOf(i, count);
        } else {
            group += '/';
            group += text;
        }
        squareBalance += static_cast<int>(std::count(text.begin(), text.end(), '[') -
                                          std::count(text.begin(), text.end(), ']'));
        braceBalance += static_cast<int>(std::count(text.begin(), text.end(), '{') -
                                         std::count(text.begin(), text.end(), '}'));

        if (squareBalance == 0 && braceBalance == 0) {
            std::string code;
            if (encoder && encoder->EncodeCommand(line, group, code) != 0)
                commands_[i - 1].code = std::move(code);
        }
        if (i == blockEnd && (squareBalance != 0 || braceBalance != 0)) {
            ReportError(line, braceBalance != 0 ? "error LU0061: '{' and '}' are not matched."
                                                : "error LU0060: '[' and ']' are not matched.");
            squareBalance = 0;
            braceBalance = 0;
        }
    }
    state.inOutputStates = false;
}

} // namespace lubrik
