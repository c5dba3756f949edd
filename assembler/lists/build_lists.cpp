/*
 * Keeps sets of names in one marked string and fills in the source positions of code records. In a
 * set, 0x01 precedes each name and 0x02 ends a closed set.
 */
#include "assembler/build_lists.h"

namespace assembler {

namespace {
constexpr char kNameMark = '\x01';
constexpr char kSetEnd = '\x02';
} // namespace

bool NameSetContains(const NameSet& set, std::string_view name)
{
    const std::string_view text = set.text;
    for (size_t at = text.find(kNameMark); at != std::string_view::npos; at = text.find(kNameMark, at + 1)) {
        const size_t end = text.find_first_of("\x01\x02", at + 1);
        // Compares the whole stretch between marks, so AB in the set does not match A.
        if (text.substr(at + 1, (end == std::string_view::npos ? text.size() : end) - at - 1) == name)
            return true;
    }
    return false;
}

void AddToNameSet(NameSet& set, std::string_view name)
{
    // A duplicate leaves a closed set closed.
    if (NameSetContains(set, name))
        return;
    if (!set.text.empty() && set.text.back() == kSetEnd)
        set.text.pop_back(); // a closed set opens again for the new name
    set.text += kNameMark;
    set.text += name;
    set.open = true;
}

void CloseNameSet(NameSet& set)
{
    // Closing twice adds only one end mark.
    if (!set.open)
        return;
    set.text += kSetEnd;
    set.open = false;
}

void InitFileStart(CodeRecord& record, uint8_t mark)
{
    record.line = kNoLine;
    record.file = 0;
    record.mark = mark;
}

void StampPosition(CodeRecord& record, uint16_t file, uint32_t line)
{
    record.file = file;
    record.line = line;
    record.mark = kMarkStatementStart;
}

bool StoreDefinitionPosition(uint32_t& definitionWord, const CodeRecord& position)
{
    // The limits are 12 bits for the file and 20 for the line, together one 32-bit word. On
    // failure definitionWord keeps its old value.
    if (position.file > 4095 || position.line > 0xFFFFF)
        return false;
    definitionWord = PackSourcePosition(position.file, position.line);
    return true;
}

} // namespace assembler
