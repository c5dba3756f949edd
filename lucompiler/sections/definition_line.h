// The definition-line form shared by the state, wave-mark and path
// sections: NAME:ITEM ITEM ..., or &ITEM ITEM ... continuing the last
// definition while a block is open.
#pragma once

#include "records/command_list.h"
#include "records/records.h"
#include "sections/line_tokenizer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lubrik {

struct DefinitionItem {
    // Made in place from its fields: a braced temporary is stored in two
    // halves and read back whole, which stalls on every word.
    DefinitionItem(std::string_view text, int offset) : text(text), offset(offset) {}
    std::string_view text; // into the source line being read
    int offset; // from the first character of the line's first token
};

struct DefinitionLine {
    bool continuation = false;
    bool hasColon = false;
    std::string name; // before the colon; the whole text read when there is none
    std::vector<DefinitionItem> items;
};

// A first token without a colon is joined with the next one before the
// name is read, so "NAME : A" reads like "NAME:A". Fills `definition`
// afresh, keeping its buffers for the next line, and returns it.
const DefinitionLine& ReadDefinitionLine(const LineToken& first, LineTokenizer& rest, bool blockOpen,
                                         DefinitionLine& definition);

// Appends the items as commands whose columns are `base` + their offset.
// With `lineAdopted` the line lies in an arena that the list takes over:
// the commands view their words there instead of copies.
void AppendCommands(CommandList& commands, const std::vector<DefinitionItem>& items, int line, int base,
                    bool lineAdopted);

// The name between the braces of "{NAME}" + `letter`, or nothing when the
// text is not of that form.
std::optional<std::string> BracedName(std::string_view text, char letter);

} // namespace lubrik
