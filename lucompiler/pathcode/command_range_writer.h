// Writes the code of a range of commands through the handlers and records
// on which .ASM line the code of each begins.
#pragma once

#include "compiler/compile_context.h"
#include "pathcode/debug_info.h"

#include <cstdint>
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
// lists: an [ASM] macro call (30) as a step-into entry; a voice (9), STOP
// (11), STOP_P (14), STOP_O (25), TAIL (29) and a special command that is no
// switch (32) as a special command. Inline: most commands go to neither.
inline void RecordDebugListLine(int kind, long line)
{
    constexpr int kAsmMacroKind = 30;
    constexpr int kSpecialKind = 32;
    constexpr uint64_t kListedKinds =
        1ull << 9 | 1ull << 11 | 1ull << 14 | 1ull << 25 | 1ull << 29 | 1ull << kAsmMacroKind | 1ull << kSpecialKind;
    if (kind < 0 || kind >= 64 || (kListedKinds >> kind & 1) == 0)
        return;
    if (kind == kAsmMacroKind)
        StepIntoLines().push_back(static_cast<uint32_t>(line));
    else if (kind != kSpecialKind || !Context().command.switchCommandWritten)
        SpecialCmdLines().push_back(static_cast<uint32_t>(line));
}

// "\tJMP\t@@SCANKEY1\n" unless the block ended with END or a jump.
void WriteReturnToScan(int lastKind, TextOutput& out);

} // namespace lubrik
