// Writes the code of a range of commands through the handlers and records
// on which .ASM line the code of each begins.
#pragma once

#include <string_view>

namespace lubrik {

class TextOutput;

enum class LineBookkeeping {
    LinesOnly,     // the commands' .ASM lines
    WithDebugLists // also the step-into and special-command lines of the .DBG
};

inline int KindOf(std::string_view code)
{
    return code.empty() ? 0 : static_cast<unsigned char>(code[0]);
}

// Commands first to last (1-based, inclusive) of the command list; answers
// the kind of the last command (0 when there is none or it has no code).
int WriteCommandRange(int first, int last, LineBookkeeping bookkeeping);

// Notes a path command whose code begins on `line` in the debugger's
// lists: an [ASM] macro call as a step-into entry, a voice, stop or tail
// (or a special command that is no switch) as a special command.
void RecordDebugListLine(int kind, long line);

// "\tJMP\t@@SCANKEY1\n" unless the block ended with END or a jump.
void WriteReturnToScan(int lastKind, TextOutput& out);

} // namespace lubrik
