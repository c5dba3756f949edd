// The command groups of the command pass: the texts of the commands that a
// bracket or a brace spans, joined again by '/', each encoded once, into
// the command that closes it.
#pragma once

#include "records/command_list.h"
#include "records/records.h"

#include <string>
#include <string_view>

namespace lubrik {

// The steps of a walk, called directly: the walk calls several for every command.
template <typename Enter, typename BlockEnd, typename OwnGroup, typename Encode, typename Unbalanced>
struct CommandGroupWalk {
    // Before command `number` (1-based) is looked at: void(int number).
    Enter enter;
    // The last command of the block (path, state, ...) that holds the
    // command: int(int number).
    BlockEnd blockEnd;
    // Whether the text was met before as a group of its own, which opens as
    // many brackets and braces as it closes: bool(std::string_view text).
    // Its balances need no count then.
    OwnGroup ownGroup;
    // A complete group, whose code belongs to command `number`:
    // void(int number, int line, std::string_view group). A group of one
    // command is that command's own text.
    Encode encode;
    // A group still open at the end of its block; the walk starts afresh:
    // void(int line, bool braceOpen).
    Unbalanced unbalanced;
};
template <typename Enter, typename BlockEnd, typename OwnGroup, typename Encode, typename Unbalanced>
CommandGroupWalk(Enter, BlockEnd, OwnGroup, Encode, Unbalanced)
    -> CommandGroupWalk<Enter, BlockEnd, OwnGroup, Encode, Unbalanced>;

// Adds the brackets and braces the text opens, less those it closes.
void AddBalances(std::string_view text, int& square, int& brace);

// Walks the commands that the list holds when the walk starts: what an
// encoder appends (repeat bodies) comes with its code.
template <typename... Steps> void WalkCommandGroups(const CommandList& commands, const CommandGroupWalk<Steps...>& walk)
{
    int squareBalance = 0;
    int braceBalance = 0;
    std::string_view first; // the group's first command
    std::string group;      // the group's text, once it spans several commands
    int blockEnd = 0;
    const int count = static_cast<int>(commands.size());
    for (int i = 1; i <= count; ++i) {
        walk.enter(i);
        // An encoder may append to the list, which moves no record.
        const std::string_view text = commands[i - 1].text;
        const int line = commands[i - 1].line;
        const bool starts = squareBalance == 0 && braceBalance == 0;
        if (starts) {
            first = text;
            group.clear();
            blockEnd = walk.blockEnd(i);
        } else {
            if (group.empty())
                group = first;
            group += '/';
            group += text;
        }
        if (!starts || !walk.ownGroup(text))
            AddBalances(text, squareBalance, braceBalance);
        if (squareBalance == 0 && braceBalance == 0) {
            // Most groups are one command, encoded from its own text.
            walk.encode(i, line, starts ? text : std::string_view(group));
        }
        if (i == blockEnd && (squareBalance != 0 || braceBalance != 0)) {
            walk.unbalanced(line, braceBalance != 0);
            squareBalance = 0;
            braceBalance = 0;
        }
    }
}

} // namespace lubrik
