// The command groups of the command pass: the texts of the commands that a
// bracket or a brace spans, joined again by '/', each encoded once, into
// the command that closes it.
#pragma once

#include "records/command_list.h"
#include "records/records.h"

#include <functional>
#include <string_view>

namespace lubrik {

struct CommandGroupWalk {
    // Before command `number` (1-based) is looked at.
    std::function<void(int number)> enter;
    // The last command of the block (path, state, ...) that holds the command.
    std::function<int(int number)> blockEnd;
    // A complete group, whose code belongs to command `number`.
    std::function<void(int number, int line, std::string_view group)> encode;
    // A group still open at the end of its block; the walk starts afresh.
    std::function<void(int line, bool braceOpen)> unbalanced;
};

// Walks the commands that the list holds when the walk starts: what an
// encoder appends (repeat bodies) comes with its code.
void WalkCommandGroups(const CommandList& commands, const CommandGroupWalk& walk);

} // namespace lubrik
