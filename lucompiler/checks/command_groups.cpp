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
    std::string group;
    int blockEnd = 0;
    const int count = static_cast<int>(commands.size());
    for (int i = 1; i <= count; ++i) {
        walk.enter(i);
        // An encoder may append to the list, which moves no record.
        const std::string_view text = commands[i - 1].text;
        const int line = commands[i - 1].line;
        if (squareBalance == 0 && braceBalance == 0) {
            group = text;
            blockEnd = walk.blockEnd(i);
        } else {
            group += '/';
            group += text;
        }
        AddBalances(text, squareBalance, braceBalance);
        if (squareBalance == 0 && braceBalance == 0)
            walk.encode(i, line, group);
        if (i == blockEnd && (squareBalance != 0 || braceBalance != 0)) {
            walk.unbalanced(line, braceBalance != 0);
            squareBalance = 0;
            braceBalance = 0;
        }
    }
}

} // namespace lubrik
