/*
 * Splits one tokenized script line into a name and its items, then turns such items into commands.
 * A line is read either as a continuation, whose items have no name of their own, or as a
 * definition whose colon may stand in the first or second token. Each item keeps its offset in the
 * line, from which the command columns are later computed. Items are views, so the source line
 * must outlive them.
 */
#include "sections/definition_line.h"

namespace lubrik {
namespace {

void TakeRest(DefinitionLine& definition, LineTokenizer& rest)
{
    while (auto token = rest.Next())
        definition.items.emplace_back(token->text, token->offset);
}

void AddIfNotEmpty(DefinitionLine& definition, std::string_view text, int offset)
{
    if (!text.empty())
        definition.items.emplace_back(text, offset);
}

} // namespace

const DefinitionLine& ReadDefinitionLine(const LineToken& first, LineTokenizer& rest, bool blockOpen,
                                         DefinitionLine& definition)
{
    definition.continuation = false;
    definition.hasColon = false;
    definition.name.clear();
    definition.items.clear();
    // With no block open, a leading & is read as part of a name. The token must not be empty, as
    // front() needs a character.
    if (blockOpen && first.text.front() == '&') {
        definition.continuation = true;
        AddIfNotEmpty(definition, first.text.substr(1), first.offset + 1);
        TakeRest(definition, rest);
        return definition;
    }

    size_t colon = first.text.find(':');
    if (colon != std::string_view::npos) {
        definition.name = first.text.substr(0, colon);
        definition.hasColon = true;
        // For "NAME:A" at offset 0 the colon is at 4, so A gets offset 5.
        AddIfNotEmpty(definition, first.text.substr(colon + 1), first.offset + static_cast<int>(colon) + 1);
    } else {
        definition.name = first.text;
        auto second = rest.Next();
        if (!second)
            return definition;
        size_t secondColon = second->text.find(':');
        if (secondColon == std::string_view::npos) {
            // "A B C" ends here with the name AB, no items and C unread; hasColon stays false to
            // tell the caller.
            definition.name += second->text;
            return definition;
        }
        definition.name += second->text.substr(0, secondColon);
        definition.hasColon = true;
        AddIfNotEmpty(definition, second->text.substr(secondColon + 1),
                      second->offset + static_cast<int>(secondColon) + 1);
    }
    TakeRest(definition, rest);
    return definition;
}

void AppendCommands(CommandList& commands, const std::vector<DefinitionItem>& items, int line, int base,
                    bool lineAdopted)
{
    for (const DefinitionItem& item : items) {
        const int column = base + item.offset;
        // The end column is exclusive: base 3, offset 5 and one character give columns 8 and 9.
        const int endColumn = column + static_cast<int>(item.text.size());
        if (lineAdopted)
            commands.AppendAdopted(item.text, line, column, endColumn);
        else
            commands.emplace_back(item.text, line, column, endColumn, {});
    }
}

std::optional<std::string> BracedName(std::string_view text, char letter)
{
    // Three characters are the least that fit, so "{}X" passes with an empty name.
    if (text.size() < 3 || text.front() != '{' || text.back() != letter || text[text.size() - 2] != '}')
        return std::nullopt;
    return std::string(text.substr(1, text.size() - 3));
}

} // namespace lubrik
