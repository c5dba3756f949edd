// Where a command written in place (a body of an output state, a macro state
// or a sound archive) begins in the .ASM, for the debug description.
#pragma once

#include <vector>

namespace lubrik {

class CommandList;

struct InPlaceLine {
    int command;      // 1-based
    bool keepEarlier; // a line recorded before stays among the earlier lines
    long line;        // counted in the text the command was written into
};

// The line becomes the command's; the one it had is kept first when asked.
void RecordInPlaceLine(CommandList& commands, const InPlaceLine& note);

} // namespace lubrik
