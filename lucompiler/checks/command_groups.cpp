#include "checks/command_groups.h"

namespace lubrik {
namespace {

// Adds the brackets and braces the text opens, less those it closes.
void AddBalances(std::string_view text, int& square, int& brace)
{
    for (char c : text) {
        switch (c) {
        case '[': ++square; break;
        case ']': --square; break;
        case '{': ++brace; break;
        case '}': --brace; break;
        default: break;
        }
    }
}

} // namespace

void WalkCommandGroups(const CommandList& commands, const CommandGroupWalk& walk)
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
